#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/GameView.h"
#include "scene/Decorations.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"

using namespace ui;

namespace {

// "<name>/Text" with a gold icon in front.
Text* GoldLine(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Color textColor) {
    GameObject* line = Node(parent, name, anchor, pos, {360, 100});
    Picture(line, "Icon", kLeft, {45, 0}, {80, 80}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    // The label covers 105 to 355 of the 360-wide line and the icon 5 to 85, so the two stay 20
    // apart; left alignment keeps the number next to its coin.
    return Label(line, "Text", kRight, {-130, 0}, {250, 100}, "0", 54, textColor, TextAnchor::MiddleLeft);
}

void BuildAdPanel(GameView* view, GameObject* bg) {
    // Low enough that the floor counter, drawn over everything once the run
    // is over, stays clear of the title ribbon.
    GameObject* ad = Card(bg, "AdPanel", {0, -130}, {880, 900});
    Picture(ad, "Ribbon", kTop, {0, -10}, {620, 150}, Art("Sprites/UI/Panel/Ribbon"), Palette::Pink);
    Label(ad, "Title", kTop, {0, -10}, {620, 150}, Tx("继续挑战？", "CONTINUE?"), 64);
    // What the revive keeps: the floors of this run.
    Label(ad, "ScoreCaption", kTop, {0, -200}, {600, 70}, Tx("本局楼层", "FLOORS"), 44, Palette::Cocoa);
    view->deadAdScore = Label(ad, "Score", kTop, {0, -310}, {600, 150}, "0", 130, Palette::Orange);
    Label(ad, "Hint", kTop, {0, -420}, {760, 70}, Tx("用金币复活，继续向上爬！", "Revive with coins and climb on!"), 40,
          Palette::Cocoa);
    Button* watch = CaptionButton(ad, "WatchAds", kBottom, {0, 310}, {560, 170}, Art("Sprites/UI/Btn/BlankGreen"),
                                  Palette::Green, Tx("复活", "Revive"), 60);
    Picture(watch->gameObject(), "Icon", kLeft, {70, 0}, {80, 80}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    view->needReviveGold =
        Label(watch->gameObject(), "Price", kRight, {-70, 0}, {120, 80}, "0", 44, Color::White());
    CaptionButton(ad, "GiveUp", kBottom, {0, 140}, {420, 130}, Art("Sprites/UI/Btn/BlankGrey"), Palette::Grey,
                  Tx("放弃", "Give up"), 50);
    ad->SetActive(false);
}

void BuildOverPanel(GameView* view, GameObject* bg) {
    GameObject* over = Card(bg, "OverPanel", {0, 60}, {960, 1500});
    view->overPanel = over;

    GameObject* best = Node(over, "BestScoreIMG", kTop, {0, -120}, {620, 150});
    AddImage(best, Art("Sprites/UI/Panel/ScoreBanner"), Palette::Purple);
    Label(best, "Caption", kLeft, {170, 0}, {300, 100}, Tx("最高纪录", "BEST"), 44, {1, 0.9f, 0.6f, 1});
    Label(best, "BestScore", kRight, {-130, 0}, {220, 100}, "0", 64);
    GameObject* newBest = Node(over, "CurrentBestScoreIMG", kTop, {0, -120}, {620, 150});
    AddImage(newBest, Art("Sprites/UI/Panel/ScoreBanner"), Palette::Gold);
    Label(newBest, "Caption", kCenter, {0, 0}, {600, 120}, Tx("新纪录！", "NEW BEST!"), 60);
    newBest->SetActive(false);

    Label(over, "ScoreCaption", kTop, {0, -260}, {600, 70}, Tx("本局楼层", "FLOORS"), 44, Palette::Cocoa);
    Label(over, "CurrentScore", kTop, {0, -380}, {600, 170}, "0", 150, Palette::Orange);

    GameObject* img = Node(over, "IMG", kCenter, {-220, 80}, {380, 420});
    Picture(img, "PlayerAni", kCenter, {0, 60}, {260, 260}, Art("Sprites/Animal_Cat1Sprite/Idle1/0"));
    // The timed gift: its caption stays; the countdown under it shows while
    // the next gift is locked.
    Button* take = ImageButton(img, "TakeReWard", kBottom, {0, 30}, {360, 140}, Art("Sprites/UI/Btn/BlankOrange"),
                               Palette::Gold);
    Picture(take->gameObject(), "Icon", kLeft, {62, 4}, {96, 96}, Art("Sprites/UI/Btn/Gift"), Palette::Orange);
    Text* caption = Label(take->gameObject(), "Text", kCenter, {50, 4}, {240, 70}, Tx("免费礼物", "Free gift"), 42);
    caption->shadowColor = Palette::TextShadow;
    GameObject* countdown =
        Label(take->gameObject(), "DeadGiftTxt", kCenter, {50, -30}, {240, 56}, "", 38, {1, 0.95f, 0.8f, 1})
            ->gameObject();
    countdown->SetActive(false);
    auto* room = caption->gameObject()->AddComponent<MakesRoomFor>();
    room->other = countdown;
    room->aloneY = 4;
    room->withY = 18;

    GameObject* img2 = Node(over, "IMG2", kCenter, {230, 80}, {400, 420});
    Label(img2, "Caption", kTop, {0, -40}, {380, 60}, Tx("本局金币", "RUN GOLD"), 40, Palette::Cocoa);
    GoldLine(img2, "Gold", kTop, {0, -130}, Palette::Cocoa);
    // Doubling the run's gold has no action: the button shows, disabled and dimmed.
    Button* x2 = CaptionButton(img2, "AdsGoldx2", kBottom, {0, 30}, {340, 120}, Art("Sprites/UI/Btn/BlankBlue"),
                               Palette::Blue, Tx("双倍金币", "Gold x2"), 44);
    x2->interactable = false;
    if (GameObject* caption = x2->gameObject()->FindChild("Text"))
        if (auto* t = caption->GetComponent<Text>()) t->color = {1, 1, 1, 0.55f};

    // Bound by the view but never written: the global counter above the card
    // already shows the total, so this stays hidden rather than reading "0".
    GameObject* have = Node(over, "PlayerHaveGold", kCenter, {0, -250}, {420, 100});
    AddImage(have, Art("Sprites/UI/Panel/TipPanel"), {0.36f, 0.22f, 0.16f, 0.15f});
    Picture(have, "Icon", kLeft, {50, 0}, {80, 80}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    Label(have, "Text", kRight, {-150, 0}, {260, 100}, "0", 54, Palette::Cocoa, TextAnchor::MiddleLeft);
    have->SetActive(false);

    // The count-up's coin pile drops into the gap under the run's gold line.
    GameObject* pile = Node(over, "DeadGold", kCenter, {230, 62}, {200, 80});
    for (int i = 0; i < 5; ++i)
        Picture(pile, "Coin" + std::to_string(i), kCenter, {-60 + 30.f * float(i), 0}, {70, 70},
              Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    pile->SetActive(false);
    view->deadGold = pile;

    // Why no gold revive was offered, written at the game over when it applies.
    Label(over, "ReviveNote", kBottom, {0, 570}, {900, 60}, "", 36, Palette::Cocoa)->gameObject()->SetActive(false);

    CaptionButton(over, "Restart", kBottom, {0, 450}, {560, 170}, Art("Sprites/UI/Btn/BlankGreen"), Palette::Green,
                  Tx("再来一局", "Play again"), 60);
    struct Small {
        const char* name;
        const char* icon;
        Color color;
        const char* zh;
        const char* en;
    };
    const Small row[] = {
        {"Main", "Sprites/UI/Btn/HomeRound", Palette::Blue, "主菜单", "Menu"},
        {"Store", "Sprites/UI/Btn/Store", Palette::Pink, "商店", "Store"},
        {"Share", "Sprites/UI/Btn/Share", Palette::Orange, "分享", "Share"},
        {"Rank", "Sprites/UI/Btn/Rank", Palette::Purple, "排行", "Rank"},
    };
    // The card's frame takes about 90 units at its bottom edge: the row sits
    // high enough for its captions to fit inside the cream area under the icons.
    for (int i = 0; i < 4; ++i) {
        Button* b = ImageButton(over, row[i].name, kBottom, {-330 + 220.f * float(i), 250}, {150, 150},
                                Art(row[i].icon), row[i].color);
        ButtonCaption(b, kBottom, {0, -34}, {220, 56}, Tx(row[i].zh, row[i].en), 36, Palette::Cocoa);
        if (std::string(row[i].name) == "Store") {
            Picture(b->gameObject(), "RedTip", kTopRight, {-15, -15}, {44, 44}, Art("Sprites/UI/Icon/RedTip"),
                  {0.95f, 0.22f, 0.2f, 1})
                ->SetEnabled(false);
        }
    }
    over->SetActive(false);
}

}  // namespace

namespace panels {

void BuildOverView(GameView* view, GameObject* canvas) {
    GameObject* overView = Fill(canvas, "OverView");
    GameObject* bg = Fill(overView, "BG");
    AddImage(bg, nullptr, Palette::Dim);
    BuildAdPanel(view, bg);
    BuildOverPanel(view, bg);
    // The tip is a sibling of the two cards, so it can show whichever of them is active.
    BuildAddGoldTip(bg);
    overView->SetActive(false);
}

void BuildPausePanel(GameView* view, GameObject* canvas) {
    GameObject* pause = Fill(canvas, "PausePanel");
    AddImage(pause, nullptr, Palette::Dim);
    // Low enough that the floor counter above it stays clear of the ribbon.
    GameObject* card = Card(pause, "Card", {0, -110}, {860, 860});
    Picture(card, "Ribbon", kTop, {0, -10}, {620, 150}, Art("Sprites/UI/Panel/Ribbon"), Palette::Blue);
    Label(card, "Title", kTop, {0, -10}, {620, 150}, Tx("暂停", "PAUSED"), 68);
    // The buttons hang off the panel itself (their paths), laid over the card.
    CaptionButton(pause, "BackToPlay", kCenter, {0, 60}, {560, 170}, Art("Sprites/UI/Btn/BlankGreen"),
                  Palette::Green, Tx("继续游戏", "Resume"), 60);
    CaptionButton(pause, "Restart", kCenter, {0, -140}, {560, 150}, Art("Sprites/UI/Btn/BlankOrange"), Palette::Orange,
                  Tx("重新开始", "Restart"), 54);
    CaptionButton(pause, "BackToMain", kCenter, {0, -330}, {560, 150}, Art("Sprites/UI/Btn/BlankBlue"), Palette::Blue,
                  Tx("返回主菜单", "Main menu"), 54);
    pause->SetActive(false);
    view->pausePanel = pause;
}

// Unlike the other panels here, the counter is not hidden after it is built.
void BuildGlobalGold(GameObject* canvas) {
    GameObject* gold = TopBar(Node(canvas, "GlobleGold", kTopLeft, {220, -110}, {320, 100}));
    Text* text = Label(gold, "Text", kCenter, {40, 0}, {240, 100}, "0", 58, Color::White(), TextAnchor::MiddleLeft);
    // The icon hangs under the label so hiding the label hides it too.
    Picture(text->gameObject(), "Icon", kLeft, {-50, 0}, {90, 90}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
}

}  // namespace panels
