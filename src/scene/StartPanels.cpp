#include "engine/ui/UiGraphic.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackClosable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneTexts.h"
#include "scene/SceneValues.h"
#include "scene/TitleLayout.h"
#include "scene/UiKit.h"
#include "scene/Decorations.h"

using namespace ui;

namespace panels {

GameObject* BuildStartScreen(GameView* view, GameObject* canvas) {
    // The tap target covers the screen; its animator (off until the first
    // tap) fades the title away, then the object hides itself.
    GameObject* screen = Fill(canvas, "StartScreen");
    // The picture keeps its shape on every screen: it covers the screen from
    // the bottom (the town and the lawn), the sky's colour behind it.
    AddImage(screen, nullptr, Palette::SkyTop);
    GameObject* bg = Fill(screen, "BG");
    AddImage(bg, Art("Sprites/UI/StartBG"))->coverAspect = true;
    bg->GetComponent<UiImage>()->raycastTarget = false;
    screen->AddComponent<Button>()->pressedColor = Color::White();
    // White on a dark shadow reads over the clouds; both sit clear of the
    // bunting above the town.
    Text* hint = Label(screen, "TapHint", kCenter, {0, -60}, {900, 110}, Tx("点击屏幕开始", "TAP TO START"), 76,
                       Color::White());
    hint->shadowColor = {0.24f, 0.14f, 0.36f, 0.85f};
    hint->shadowOffset = {4, -5};
    hint->gameObject()->AddComponent<Blink>();
    Text* tagline = Label(screen, "Tagline", kCenter, {0, -165}, {900, 80},
                          Tx("按住下拉，松手起跳，一层层向上爬！", "Pull down, let go, climb!"), 46, Color::White());
    tagline->shadowColor = {0.24f, 0.14f, 0.36f, 0.85f};
    tagline->shadowOffset = {3, -4};
    AnimState fade;
    fade.name = "Out";
    fade.loop = false;
    fade.scaleKeys = {{0, 1}, {0.35f, 1}};
    auto* screenAni = screen->AddComponent<Animator>();
    screenAni->AddState(fade);
    screenAni->SetEnabled(false);
    screen->AddComponent<CanvasGroup>();
    screen->AddComponent<ExitFade>();
    view->startScreen = screenAni;

    GameObject* logo = Node(canvas, "StartLogo", kTop, {0, -600}, {900, 560});
    if (SpritePtr art = Art(SceneInChinese() ? "Sprites/UI/LogoCN" : "Sprites/UI/Logo"))
        AddImage(logo, art)->raycastTarget = false;
    else
        Label(logo, "Title", kCenter, {0, 0}, {900, 260}, Tx(kGameNameZh, "Whiskbot"), 170, Palette::Gold);
    logo->AddComponent<Bob>();
    AnimState away;
    away.name = "Out";
    away.loop = false;
    away.scaleKeys = {{0, 1}, {0.12f, 1.12f}, {0.35f, 0.2f}};
    auto* logoAni = logo->AddComponent<Animator>();
    logoAni->AddState(away);
    logoAni->SetEnabled(false);
    logo->AddComponent<CanvasGroup>();
    logo->AddComponent<ExitFade>();
    view->startLogo = logoAni;
    auto* layout = screen->AddComponent<TitleLayout>();
    layout->hint = hint->gameObject()->GetComponent<RectTransform>();
    layout->tagline = tagline->gameObject()->GetComponent<RectTransform>();
    layout->logo = logo->GetComponent<RectTransform>();
    return screen;
}

void BuildTipPanel(GameControll* ctr, GameObject* canvas) {
    GameObject* tip = Node(canvas, "AdsWrongPanel", kCenter, {0, -300}, {760, 140});
    // Opaque: a caption under the tip must not show through its text.
    AddImage(tip, Art("Sprites/UI/Panel/TipPanel"), {0.10f, 0.07f, 0.19f, 1});
    ctr->adsTxt = Label(tip, "Text", kCenter, {0, 0}, {720, 130}, "", 50);
    tip->SetActive(false);
    ctr->adsWrongPanel = tip;
}

void BuildShareCard(GameView* view, GameObject* canvas) {
    // The picture a player shares: the game's logo, a card with the player's
    // look beside the score, and the code on a white panel well past its
    // own quiet zone, so a phone's camera finds it on any screen.
    GameObject* card = Fill(canvas, "ShareBG");
    view->shareBG = AddImage(card, Art("Sprites/UI/StartBG"), Palette::SkyTop);
    view->shareBG->coverAspect = true;
    if (SpritePtr art = Art(SceneInChinese() ? "Sprites/UI/LogoCN" : "Sprites/UI/Logo"))
        Picture(card, "Logo", kTop, {0, -235}, {720, 374}, art)->raycastTarget = false;
    Card(card, "Board", {0, 170}, {900, 560});
    Picture(card, "Player", kCenter, {-235, 170}, {340, 340}, Art("Sprites/Skins/0"));
    Label(card, "Title", kCenter, {165, 345}, {500, 100}, Tx("我爬到了", "I climbed"), 62, Palette::Cocoa);
    view->shareScore = Label(card, "ShareScore", kCenter, {165, 175}, {500, 240}, "0", 210, Palette::Orange);
    Label(card, "Floors", kCenter, {165, 10}, {500, 90}, Tx("层！", "floors!"), 58, Palette::Cocoa);
    GameObject* codePanel = Picture(card, "CodePanel", kCenter, {0, -500}, {540, 540},
                                    Art("Sprites/UI/Panel/PanelSmall"), Color::White())->gameObject();
    GameObject* qr = Node(card, "Erweima", kCenter, {0, -500}, {420, 420});
    AddImage(qr, Art("Sprites/UI/QRCode"), Color::White());
    qr->SetActive(false);
    // The code's panel goes with the code: no empty frame once it is hidden.
    codePanel->AddComponent<CanvasGroup>();
    codePanel->AddComponent<VisibleWith>()->other = qr;
    view->erweima = qr;
    GameObject* close = ImageButton(card, "CloseShareBG", kTopRight, {-100, -110}, {130, 130},
                                    Art("Sprites/UI/Btn/Close"), Palette::Pink)
                            ->gameObject();
    close->GetComponent<Button>()->onClick.AddListener([card] { card->SetActive(false); });
    TopBar(close);
    view->closeShareBG = close;
    card->AddComponent<BackClosable>()->closeButton = close->GetComponent<Button>();
    card->SetActive(false);
}

}  // namespace panels
