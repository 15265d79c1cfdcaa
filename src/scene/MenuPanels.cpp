#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/BackClosable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"
#include "scene/SceneValues.h"
#include "field/WorldHeightAnchor.h"

using namespace ui;

namespace {

// A progress gauge at "<name>/ProcessView/{Contain/Process, Num}" with its
// card icon and the card's name on the bar.
void Gauge(GameObject* menu, const char* name, Vec2 pos, const char* icon, Color tint, const std::string& card) {
    GameObject* g = TopBar(Node(menu, name, kTop, pos, {420, 110}));
    GameObject* view = Node(g, "ProcessView", kCenter, {30, 0}, {340, 60});
    AddImage(view, Art("Sprites/UI/Panel/ProgressBG"), {0.18f, 0.12f, 0.30f, 0.8f});
    GameObject* contain = Node(view, "Contain", kCenter, {0, 0}, {320, 40});
    UiImage* fill = AddImage(Node(contain, "Process", kCenter, {0, 0}, {320, 40}), Art("Sprites/UI/Panel/ProgressFill"), tint);
    fill->type = UiImage::Type::Filled;
    fill->fillAmount = 0;
    // Shadowed: the captions cross the bar's fill.
    Label(view, "Name", kCenter, {-45, 0}, {200, 60}, card, 36, Color::White(), TextAnchor::MiddleLeft)->shadowColor =
        Palette::TextShadow;
    Label(view, "Num", kCenter, {115, 0}, {90, 60}, "0", 34, Color::White(), TextAnchor::MiddleRight)->shadowColor =
        Palette::TextShadow;
    Picture(g, "Icon", kLeft, {40, 0}, {100, 100}, Art(icon), tint);
}

// The button that takes a gauge's place once ten cards are in: the card icon
// and a caption on a candy button.
void RedeemButton(GameObject* menu, const char* name, Vec2 pos, const char* icon, Color tint,
                  const std::string& caption) {
    Button* b = CaptionButton(menu, name, kTop, pos, {440, 116}, Art("Sprites/UI/Btn/BlankOrange"), tint, caption, 44);
    b->gameObject()->FindChild("Text")->transform.localPosition = {40, 4, 0};
    Picture(b->gameObject(), "Icon", kLeft, {50, 6}, {104, 104}, Art(icon), tint);
    b->gameObject()->SetActive(false);
}

void BuildSettingPanel(GameObject* menu) {
    const Vec2 card{880, 1100};
    GameObject* panel = Dialog(menu, "SettingPanel", card, Tx("设置", "SETTINGS"));
    // The visible close control at the card's corner (SettingFunc binds it, and the back key).
    ImageButton(panel, "Close", kCenter, {card.x / 2 - 55, card.y / 2 - 55}, {130, 130}, Art("Sprites/UI/Btn/Close"),
                Palette::Pink);
    GameObject* img = Node(panel, "IMG", kCenter, {0, 80}, {800, 400});
    Switch(img, "Music", kTop, {0, -100}, Tx("音乐", "Music"), Art("Sprites/UI/Icon/MusicOff"),
           Art("Sprites/UI/Icon/MusicOn"));
    Switch(img, "Effect", kTop, {0, -300}, Tx("音效", "Sound"), Art("Sprites/UI/Icon/SoundOff"),
           Art("Sprites/UI/Icon/SoundOn"));
    // The credits take the toggles' place when the credits button is tapped;
    // the button stays where it is, so the taps that count go on landing on it.
    GameObject* credits = Node(panel, "Credits", kCenter, {0, 70}, {800, 740});
    Label(credits, "Text", kCenter, {0, 0}, {780, 740}, CreditsText(), 30, Palette::Cocoa);
    credits->SetActive(false);
    GameObject* credit = Node(panel, "CreditBG", kCenter, {0, -420}, {600, 120});
    CaptionButton(credit, "IMG", kCenter, {0, 0}, {600, 120}, Art("Sprites/UI/Btn/BlankBlue"), Palette::Blue,
                  Tx("制作人员", "Credits"), 48);
}

}  // namespace

namespace panels {

void BuildMenuView(GameObject* canvas) {
    GameObject* menu = Fill(canvas, "MenuView");

    GameObject* best = Node(menu, "BestScoreIMG", kTop, {0, -560}, {620, 170});
    AddImage(best, Art("Sprites/UI/Panel/ScoreBanner"), Palette::Purple);
    Label(best, "Caption", kLeft, {170, 4}, {280, 100}, Tx("最高纪录", "BEST"), 48, {1, 0.92f, 0.6f, 1});
    Label(best, "BestScore", kRight, {-150, 4}, {240, 110}, "0", 80);

    Button* play = ImageButton(menu, "Play", kCenter, {0, -80}, {624, 288}, Art("Sprites/UI/Btn/Play"),
                               Palette::Orange);
    ButtonCaption(play, kBottom, {0, -60}, {600, 90}, Tx("开始游戏", "PLAY"), 64)->shadowColor =
        Palette::TextShadow;

    Gauge(menu, "SkinProcess", {-20, -200}, "Sprites/UI/Icon/SkinCard", Palette::Pink, Tx(words::kSkinCard));
    Gauge(menu, "AnimalProcess", {-20, -330}, "Sprites/UI/Icon/AnimalCard", Palette::Green, Tx(words::kHeroCard));
    // A full gauge gives way to its redeem button, in the same place.
    RedeemButton(menu, "SkinBtn", {-20, -200}, "Sprites/UI/Icon/SkinCard", Palette::Pink, Tx(words::kGetSkin));
    RedeemButton(menu, "AnimalBtn", {-20, -330}, "Sprites/UI/Icon/AnimalCard", Palette::Green,
                 Tx(words::kGetHero));

    TopBar(ImageButton(menu, "Setting", kTopRight, {-90, -100}, {130, 130}, Art("Sprites/UI/Btn/Settings"),
                       Palette::Blue)->gameObject());

    // The features in two pairs along the bottom, flanking the character on
    // its starting rope (the middle 240 pixels stay clear).
    struct Feature {
        const char* name;
        const char* icon;
        Color color;
        const char* zh;
        const char* en;
    };
    const Feature row[] = {
        {"Skin", "Sprites/UI/Btn/Store", Palette::Pink, "商店", "Store"},
        {"Wheel", "Sprites/UI/Btn/Wheel", Palette::Gold, "转盘", "Wheel"},
        {"Gift7Day", "Sprites/UI/Btn/Gift", Palette::Green, "礼包", "Gift"},
        {"Rank", "Sprites/UI/Btn/Rank", Palette::Purple, "排行", "Rank"},
    };
    const float columns[4] = {-400, -205, 205, 400};
    // On 9:16 the rope lies 220 up the screen and the row 170 above it; other
    // shapes show the rope elsewhere and the row follows it.
    constexpr float kRowY = 390, kRopeY = 220;
    for (int i = 0; i < 4; ++i) {
        Button* b = ImageButton(menu, row[i].name, kBottom, {columns[i], kRowY}, {170, 170}, Art(row[i].icon),
                                row[i].color);
        auto* follow = b->gameObject()->AddComponent<WorldHeightAnchor>();
        follow->worldY = SceneValues::Get().startLineY;
        follow->above = kRowY - kRopeY;
        ButtonCaption(b, kBottom, {0, -32}, {190, 64}, Tx(row[i].zh, row[i].en), 40)->shadowColor =
            Palette::TextShadow;
    }

    // The redeem's card animation, over the whole menu while it plays.
    GameObject* cards = Fill(menu, "CardGiftBG");
    AddImage(cards, nullptr, Palette::Dim);
    cards->AddComponent<Button>()->interactable = false;  // the menu waits for the card
    cards->GetComponent<Button>()->disabledColor = Color::White();
    Picture(cards, "Glow", kCenter, {0, 0}, {1000, 1000}, Art("Sprites/UI/Icon/Light"), {1, 0.9f, 0.5f, 0.7f});
    Picture(cards, "CardAni", kCenter, {0, 0}, {620, 620}, Art("Sprites/UI/CardAni/0"), Palette::Pink)
        ->gameObject()
        ->SetActive(false);
    Picture(cards, "CardAni2", kCenter, {0, 0}, {620, 620}, Art("Sprites/UI/CardAni2/0"), Palette::Green)
        ->gameObject()
        ->SetActive(false);
    cards->SetActive(false);

    BuildWheelPanel(menu);
    BuildGiftPanel(menu);
    BuildSettingPanel(menu);
    menu->SetActive(false);
}

}  // namespace panels
