#include "engine/UiGraphic.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Toggle.h"
#include "engine/UiImage.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"

using namespace ui;

namespace {

// A dimmed full-screen backdrop that closes the dialog when tapped, holding a
// cream card. Taps on the card itself are swallowed by an inert button.
GameObject* Dialog(GameObject* parent, const std::string& name, Vec2 cardSize, const std::string& title,
                   GameObject** card) {
    GameObject* root = Fill(parent, name);
    AddImage(root, nullptr, Palette::Dim);
    root->AddComponent<Button>()->pressedColor = Color::White();
    Button* body = ImageButton(root, "Card", kCenter, {0, 0}, cardSize, Art("Sprites/UI/Panel"), Palette::Card);
    body->interactable = false;
    body->disabledColor = Color::White();
    Picture(body->gameObject(), "Ribbon", kTop, {0, -10}, {cardSize.x * 0.7f, 150}, Art("Sprites/UI/Ribbon"),
          Palette::Orange);
    Label(body->gameObject(), "Title", kTop, {0, -10}, {cardSize.x * 0.7f, 150}, title, 64);
    *card = body->gameObject();
    root->SetActive(false);
    return root;
}

// A progress gauge at "<name>/ProcessView/{Contain/Process, Num}" with its
// card icon.
void Gauge(GameObject* menu, const char* name, Vec2 pos, const char* icon, Color tint) {
    GameObject* g = Node(menu, name, kTop, pos, {420, 110});
    GameObject* view = Node(g, "ProcessView", kCenter, {30, 0}, {340, 60});
    AddImage(view, Art("Sprites/UI/GaugeBack"), {0.18f, 0.12f, 0.30f, 0.8f});
    GameObject* contain = Node(view, "Contain", kCenter, {0, 0}, {320, 40});
    UiImage* fill = AddImage(Node(contain, "Process", kCenter, {0, 0}, {320, 40}), Art("Sprites/UI/GaugeFill"), tint);
    fill->type = UiImage::Type::Filled;
    fill->fillAmount = 0;
    Label(view, "Num", kCenter, {0, 0}, {320, 60}, "0/10", 34);
    Picture(g, "Icon", kLeft, {40, 0}, {100, 100}, Art(icon), tint);
}

void BuildSettingPanel(GameObject* menu) {
    GameObject* card = nullptr;
    Dialog(menu, "SettingPanel", {880, 900}, Tx("设置", "SETTINGS"), &card);
    GameObject* img = Node(card, "IMG", kCenter, {0, 40}, {800, 400});
    Switch(img, "Music", kTop, {0, -90}, Tx("音乐", "Music"), Art("Sprites/UI/IconMusic"));
    Switch(img, "Effect", kTop, {0, -270}, Tx("音效", "Sound"), Art("Sprites/UI/IconSound"));
    GameObject* credit = Node(card, "CreditBG", kBottom, {0, 150}, {600, 120});
    CaptionButton(credit, "IMG", kCenter, {0, 0}, {600, 120}, Art("Sprites/UI/ButtonBlue"), Palette::Blue,
                  Tx("制作人员", "Credits"), 48);
}

void BuildGiftPanel(GameObject* menu) {
    GameObject* card = nullptr;
    Dialog(menu, "7DayGiftPanel", {960, 1100}, Tx("七日礼包", "7-DAY GIFT"), &card);
    for (int i = 0; i < 7; ++i) {
        float x = float((i % 3) - 1) * 290, y = 260 - float(i / 3) * 300;
        std::string day = Tx("第", "Day ") + std::to_string(i + 1) + Tx("天", "");
        CaptionButton(card, "Day" + std::to_string(i), kCenter, {x, y}, {260, 260}, Art("Sprites/UI/GiftDay"),
                      Palette::CardEdge, day, 40);
    }
    ImageButton(card, "Close", kTopRight, {-40, -40}, {110, 110}, Art("Sprites/UI/ButtonClose"), Palette::Pink);
}

void BuildWheelPanel(GameObject* menu) {
    GameObject* card = nullptr;
    Dialog(menu, "WheelBetPanel", {960, 1200}, Tx("幸运转盘", "LUCKY WHEEL"), &card);
    ImageButton(card, "WheelBG", kCenter, {0, 0}, {760, 760}, Art("Sprites/UI/Wheel"), Palette::Gold);
    ImageButton(card, "Close", kTopRight, {-40, -40}, {110, 110}, Art("Sprites/UI/ButtonClose"), Palette::Pink);
}

}  // namespace

namespace panels {

void BuildMenuView(GameObject* canvas) {
    GameObject* menu = Fill(canvas, "MenuView");

    GameObject* best = Node(menu, "BestScoreIMG", kTop, {0, -560}, {620, 170});
    AddImage(best, Art("Sprites/UI/Banner"), Palette::Purple);
    Label(best, "Caption", kTop, {0, -30}, {600, 60}, Tx("最高纪录", "BEST"), 40, {1, 0.9f, 0.6f, 1});
    Label(best, "BestScore", kBottom, {0, 55}, {600, 90}, "0", 76);

    Button* play = ImageButton(menu, "Play", kCenter, {0, -120}, {420, 420}, Art("Sprites/UI/PlayBtn"),
                               Palette::Orange);
    Label(play->gameObject(), "Text", kBottom, {0, -70}, {420, 80}, Tx("开始游戏", "PLAY"), 56);

    Gauge(menu, "SkinProcess", {-20, -200}, "Sprites/UI/IconSkinCard", Palette::Pink);
    Gauge(menu, "AnimalProcess", {-20, -330}, "Sprites/UI/IconAnimalCard", Palette::Green);
    CaptionButton(menu, "SkinBtn", kTop, {330, -200}, {180, 96}, Art("Sprites/UI/ButtonSmall"), Palette::Pink,
                  Tx("领取", "GET"), 38);
    CaptionButton(menu, "AnimalBtn", kTop, {330, -330}, {180, 96}, Art("Sprites/UI/ButtonSmall"), Palette::Green,
                  Tx("领取", "GET"), 38);

    GameObject* cards = Node(menu, "CardGiftBG", kTop, {-400, -265}, {150, 200});
    Picture(cards, "CardAni", kCenter, {-10, 0}, {110, 150}, Art("Sprites/UI/CardBack"), Palette::Pink);
    Picture(cards, "CardAni2", kCenter, {10, 0}, {110, 150}, Art("Sprites/UI/CardBack"), Palette::Green);

    ImageButton(menu, "Setting", kTopRight, {-90, -100}, {130, 130}, Art("Sprites/UI/IconSettings"), Palette::Blue);

    // The bottom row of features.
    struct Feature {
        const char* name;
        const char* icon;
        Color color;
        const char* zh;
        const char* en;
    };
    const Feature row[] = {
        {"Skin", "Sprites/UI/IconStore", Palette::Pink, "商店", "Store"},
        {"Wheel", "Sprites/UI/IconWheel", Palette::Gold, "转盘", "Wheel"},
        {"Gift7Day", "Sprites/UI/IconGift", Palette::Green, "礼包", "Gift"},
        {"Rank", "Sprites/UI/IconRank", Palette::Purple, "排行", "Rank"},
    };
    for (int i = 0; i < 4; ++i) {
        Button* b = ImageButton(menu, row[i].name, kBottom, {-375 + 250.f * float(i), 300}, {200, 200},
                                Art(row[i].icon), row[i].color);
        Label(b->gameObject(), "Text", kBottom, {0, -45}, {240, 70}, Tx(row[i].zh, row[i].en), 42);
    }

    BuildWheelPanel(menu);
    BuildGiftPanel(menu);
    BuildSettingPanel(menu);
    menu->SetActive(false);
}

}  // namespace panels
