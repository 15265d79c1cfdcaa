#include "engine/ui/UiGraphic.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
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

// A record mark on the world-space score canvas: a banner that pops in (its
// animator) with its text, the caption over the record, on two lines inside it.
void RecordMark(GameObject* scoreCanvas, const char* name, Color color) {
    GameObject* mark = Node(scoreCanvas, name, kCenter, {0, 0}, {500, 160});
    AddImage(mark, Art("Sprites/UI/Panel/ScoreBanner"), color);
    Text* text = Label(mark, "Text", kCenter, {0, 2}, {420, 130}, "", 44);
    text->wrap = false;
    AnimState pop;
    pop.name = "Show";
    pop.loop = false;
    pop.scaleKeys = {{0, 0.2f}, {0.15f, 1.1f}, {0.25f, 1}};
    mark->AddComponent<Animator>()->AddState(pop);
    mark->SetActive(false);
}

void CheatPanel(GameObject* hud) {
    GameObject* cheat = Node(hud, "Cheat", kLeft, {170, 0}, {300, 1100});
    AddImage(cheat, nullptr, {0, 0, 0, 0.45f});
    const char* buttons[] = {"AddScore",     "RemoveScore", "TopEnemy",      "WuDi",      "ReviveCard",
                             "Catcan",       "DeletScore",  "AddSkinItem",   "AddAnimalItem"};
    const char* captions[] = {"+20", "-10", "Top", "WuDi", "Card", "Can", "Del", "Skin+", "Animal+"};
    for (int i = 0; i < 9; ++i)
        CaptionButton(cheat, buttons[i], kTop, {0, -60 - 100.f * float(i)}, {260, 84}, nullptr, Palette::Grey,
                      captions[i], 34);
    GameObject* input = Node(cheat, "InputSkinNum", kBottom, {-40, 60}, {170, 84});
    AddImage(input, nullptr, Color::White());
    auto* field = input->AddComponent<InputField>();
    field->contentType = InputField::ContentType::IntegerNumber;
    field->textComponent = Label(input, "Text", kCenter, {0, 0}, {160, 84}, "", 36, Palette::Cocoa);
    CaptionButton(cheat, "SureSkinNum", kBottom, {95, 60}, {90, 84}, nullptr, Palette::Green, "OK", 30);
}

}  // namespace

namespace panels {

void BuildGamePanel(GameView* view) {
    GameObject* panel = GameObject::Create("GamePanel", view->gameObject());
    view->gamePanel = panel;

    // The floor counter, drawn through the game camera in front of the
    // field. It stands between the ropes of the next two floors as the camera
    // rests above the player, whatever the screen's height, above the record
    // mark of the next floor: the top floor's rope never runs through it.
    // Opaque white on a dark shadow reads on every colour of the sky and over
    // whatever passes under it.
    GameObject* canvasObj = GameObject::Create("Canvas", panel);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->sortingLayerName = "Default";
    canvas->sortingOrder = 60;
    canvasObj->AddComponent<RectTransform>();
    Text* floor = Label(canvasObj, "FloorNumTxt", kCenter, {0, 530}, {900, 300}, "0", 240, Color::White());
    floor->shadowColor = {0.16f, 0.10f, 0.30f, 1};
    floor->shadowOffset = {8, -10};
    floor->SetEnabled(false);

    // Record marks live in the world, beside the floor they announce.
    GameObject* scoreObj = GameObject::Create("ScoreCanvas", panel);
    auto* scoreCanvas = scoreObj->AddComponent<Canvas>();
    scoreCanvas->renderMode = CanvasRenderMode::WorldSpace;
    scoreObj->transform.localScale = {0.01f, 0.01f, 1};
    scoreObj->AddComponent<RectTransform>()->sizeDelta = {1080, 400};
    RecordMark(scoreObj, "BestScore", Palette::Purple);
    RecordMark(scoreObj, "TodayBest", Palette::Blue);
    RecordMark(scoreObj, "LastScore", Palette::Green);

    GameObject* scene = GameObject::Create("SceneGroup", panel);
    GameObject::Create("EnemyGroup", scene);

    GameObject* card = GameObject::Create("ReviveCard", panel);
    card->AddComponent<SpriteRenderer>()->sprite = Art("Sprites/Items/ReviveCard");
    card->SetActive(false);
}

void BuildPlayHud(GameView* view, GameObject* canvas) {
    GameObject* hud = Fill(canvas, "GameView");
    TopBar(ImageButton(hud, "Pause", kTopLeft, {100, -110}, {130, 130}, Art("Sprites/UI/Btn/Pause"), Palette::Blue)
               ->gameObject());

    GameObject* gold = TopBar(Node(hud, "Gold", kTopRight, {-170, -110}, {280, 100}));
    // Opaque: a pickup passing under the counter must not show through it. The
    // pill's art is slightly translucent, so a second copy lies under the icon.
    AddImage(gold, Art("Sprites/UI/Panel/TipPanel"), {0.10f, 0.06f, 0.20f, 1});
    Picture(gold, "Backing", kCenter, {0, 0}, {280, 100}, Art("Sprites/UI/Panel/TipPanel"));
    Picture(gold, "Icon", kLeft, {45, 0}, {84, 84}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    Label(gold, "Text", kRight, {-100, 0}, {170, 90}, "0", 52, Color::White(), TextAnchor::MiddleRight);

    GameObject* reward = TopBar(Node(hud, "ReWard", kTop, {0, -230}, {1000, 100}));
    GameObject* cans = Node(reward, "Contain", kLeft, {330, 0}, {640, 80});
    for (int i = 0; i < 10; ++i) {
        UiImage* can = Picture(cans, "Can" + std::to_string(i), kLeft, {32 + 64.f * float(i), 0}, {56, 70},
                             Art("Sprites/UI/Icon/CatCan"), {1, 1, 1, 0.3f});
        (void)can;
    }
    UiImage* revive = Picture(reward, "Revive", kRight, {-80, 0}, {90, 90}, Art("Sprites/UI/Icon/ReviveCard"),
                            Palette::Pink);
    revive->SetEnabled(false);

    GameObject* warning = TopBar(Node(hud, "Warning", kTop, {0, -330}, {160, 160}));
    AddImage(warning, Art("Sprites/UI/Icon/Warning"), {1, 0.3f, 0.2f, 1});
    warning->SetActive(false);

    Picture(hud, "DownPos", kCenter, {0, 0}, {90, 90}, Art("Sprites/UI/Icon/DownPos"), {1, 1, 1, 0.6f})
        ->gameObject()->SetActive(false);
    Picture(hud, "DownHoldPos", kCenter, {0, 0}, {60, 60}, Art("Sprites/UI/Icon/DownHoldPos"), {1, 1, 1, 0.8f})
        ->gameObject()->SetActive(false);

    // First-run hints: what a can and a coin are for, at the start of the
    // first run. They sit along the bottom edge, clear of the floor counter
    // at the top and of the floors the player climbs to.
    GameObject* hintCan = Node(hud, "StartCan", kBottom, {-255, 190}, {480, 130});
    AddImage(hintCan, Art("Sprites/UI/Panel/TipPanel"), {0.08f, 0.05f, 0.15f, 0.8f});
    Picture(hintCan, "Icon", kLeft, {70, 0}, {80, 96}, Art("Sprites/UI/Icon/CatCan"));
    Label(hintCan, "Text", kLeft, {285, 0}, {330, 110}, Tx("集齐10罐冲刺", "10 cans: rush!"), 38);
    hintCan->SetActive(false);
    GameObject* hintCoin = Node(hud, "StartCoin", kBottom, {255, 190}, {480, 130});
    AddImage(hintCoin, Art("Sprites/UI/Panel/TipPanel"), {0.08f, 0.05f, 0.15f, 0.8f});
    Picture(hintCoin, "Icon", kLeft, {70, 0}, {84, 84}, Art("Sprites/UI/Icon/Coin"), Palette::Gold);
    Label(hintCoin, "Text", kLeft, {285, 0}, {330, 110}, Tx("金币换皮肤", "Coins buy skins"), 38);
    hintCoin->SetActive(false);
    for (GameObject* hint : {hintCan, hintCoin}) {
        hint->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        hint->AddComponent<RunStartHint>();
    }
    view->startCan = hintCan;
    view->startCoin = hintCoin;

    CheatPanel(hud);
    hud->SetActive(false);
}

}  // namespace panels
