/*
 * Assembles the game scene: camera, sound, controller with its states, background, player, floors,
 * enemies, view and pickups. BuildGameScene calls the builders in a fixed order, and they hand
 * results on mostly through the controller's fields, so a step can rely on what earlier ones
 * stored there. The player must exist before the floors and panels that take it, and the view
 * before the pickups, the results pile and the click sounds that search it.
 */
#include "scene/GameScene.h"

#include "rewards/GiftsStateDump.h"
#include "services/GameServices.h"

#include "engine/ui/UiGraphic.h"
#include "engine/render/Bloom.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/states/MenuState.h"
#include "flow/states/OverState.h"
#include "flow/states/PauseState.h"
#include "flow/states/PlayingState.h"
#include "flow/states/StartScreen.h"
#include "scene/FieldBackground.h"
#include "scene/FieldEnemies.h"
#include "scene/FieldLines.h"
#include "scene/FieldPlayer.h"
#include "scene/Palette.h"
#include "scene/SceneArt.h"
#include "scene/ScenePanels.h"
#include "scene/SceneValues.h"
#include "scene/SceneTexts.h"
#include "scene/UiKit.h"

namespace {

// Size of the menu veil in world units. The height is twice the camera's orthographicSize of 9.6,
// so change the two together.
constexpr float kWorldWidth = 10.8f, kWorldHeight = 19.2f;

Camera* BuildCamera(const SceneValues& v) {
    GameObject* obj = GameObject::Create("Main Camera");
    obj->tag = "MainCamera";
    // The z of -10 pairs with the walls in BuildFieldLines: they are children of the camera at
    // local z 10, which brings them back to world z 0.
    obj->transform.localPosition = {0, v.cameraStartY, -10};
    auto* cam = obj->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = Palette::SkyTop;
    // The camera's post-effects double as the volume; its first is the bloom.
    auto* bloom = obj->AddComponent<Bloom>();
    bloom->intensity = 0.35f;
    bloom->softTint = Palette::kSoftTint;
    return cam;
}

// The player; its object, arrow, trails and hint.
void BuildFieldPlaceholders(GameControll* ctr, const SceneValues& v) { BuildPlayer(ctr, v); }

// Each state gets a child object of its own. BuildView finds the StartScreen child by name, so
// that string must stay the same in both places.
GameControll* BuildController(const SceneValues& v, GameServices& services) {
    GameObject* obj = GameObject::Create("GameControll");
    obj->AddComponent<GameDataBase>();
    auto* ctr = obj->AddComponent<GameControll>();
    // Only the address is kept, so the services must outlive the controller.
    ctr->services = &services;
    ctr->data = obj->GetComponent<GameDataBase>();
    ctr->lineGridDelta = v.lineGridDelta;
    ctr->cameraPosModfy = v.cameraPosModfy;
    GameObject::Create("StartScreen", obj)->AddComponent<StartScreen>();
    GameObject::Create("MenuState", obj)->AddComponent<MenuState>();
    GameObject::Create("PlayingState", obj)->AddComponent<PlayingState>();
    GameObject::Create("PauseState", obj)->AddComponent<PauseState>();
    GameObject::Create("OverState", obj)->AddComponent<OverState>();
    return ctr;
}

// Called before the panels are built, so those that receive the view can already read these
// pictures. catCanSpr is also needed later, when BuildFieldPickups makes the flying icon.
void ProvideSprites(GameView* view) {
    view->lockIMG = Art("Sprites/UI/Icon/Lock");
    view->canUnlock = Art("Sprites/UI/Store/CanUnlock");
    view->canBuy = Art("Sprites/UI/Store/CanBuy");
    view->cantBuy = Art("Sprites/UI/Store/CantBuy");
    view->wheelFree = Art("Sprites/UI/Btn/WheelFree");
    view->wheelNormal = Art("Sprites/UI/Btn/Wheel");
    view->wheelLock = Art("Sprites/UI/Btn/WheelLock");
    view->skinitemIMG = Art("Sprites/UI/Icon/SkinCard");
    view->animaItemIMg = Art("Sprites/UI/Icon/AnimalCard");
    view->skinItemTxt = Art("Sprites/UI/Store/SkinCardTxt");
    view->animalItemTxt = Art("Sprites/UI/Store/AnimalCardTxt");
    // A folder is no file: ask for its listing (no art, no frames).
    if (!Assets::ListFolder("Sprites/UI/CardAni").empty()) view->cardAni = Resources::LoadAll("Sprites/UI/CardAni");
    if (!Assets::ListFolder("Sprites/UI/CardAni2").empty())
        view->cardAni2 = Resources::LoadAll("Sprites/UI/CardAni2");
    view->goldSpr = Art("Sprites/UI/Icon/Coin");
    view->catCanSpr = Art("Sprites/UI/Icon/CatCan");
}

// Needs ctr->player, which goes to the skin and item panels, and the controller's StartScreen
// child. World parts hang straight from the root and the interface sits under Canvas;
// BuildFieldPickups looks up paths such as Canvas/GameView/Gold from the root, so renaming these
// objects breaks those lookups.
void BuildView(GameControll* ctr, const std::vector<GameObject*>& background) {
    GameObject* root = GameObject::Create("GameView");
    auto* view = root->AddComponent<GameView>();
    ctr->view = view;
    view->bgtran = background;
    ProvideSprites(view);

    // The menu's world part: a soft veil over the field behind the menu.
    GameObject* menuPanel = GameObject::Create("MenuPanel", root);
    // Drawn as a vertical strip of flat bands, not a stretched picture: a
    // software renderer would keep a screen-sized scaled copy of one.
    auto* veil = menuPanel->AddComponent<LineRenderer>();
    // The points are relative to MenuPanel, so the veil moves with it.
    veil->useWorldSpace = false;
    constexpr int kBands = 32;
    // 33 points make 32 bands of 0.6 units each, from -9.6 at i = 0 to 9.6 at i = 32. The loop
    // includes kBands itself, as the top band would otherwise lack its upper end.
    for (int i = 0; i <= kBands; ++i)
        veil->positions.push_back({0, kWorldHeight * (float(i) / kBands - 0.5f), 0});
    veil->SetWidth(kWorldWidth);
    // The points run upwards, so the veil is faintest at the bottom and densest at the top.
    veil->startColor = {0.08f, 0.05f, 0.2f, 0.1f};
    veil->endColor = {0.08f, 0.05f, 0.2f, 0.55f};
    // Higher than the player's sprites, which stop at 22, and lower than the flying icons at 200.
    veil->sortingOrder = 50;
    menuPanel->transform.localPosition = {0, SceneValues::Get().cameraStartY - 1.6f, 0};
    menuPanel->SetActive(false);
    view->menuPanel = menuPanel;

    panels::BuildGamePanel(view);

    GameObject* fireWork = GameObject::Create("FireWork", root);
    auto* ps = fireWork->AddComponent<ParticleSystem>();
    // With no start on awake and an emission rate of 0, nothing shows until the effect is played;
    // then 120 particles leave in one burst, which does not repeat.
    ps->playOnAwake = false;
    ps->loop = false;
    ps->burstCount = 120;
    ps->emissionRate = 0;
    ps->startSpeed = 6;
    ps->gravity = 4;
    ps->startLifetime = 1.4f;
    ps->startColor = Palette::Gold;
    ps->endColor = {1, 0.4f, 0.6f, 0};
    view->fireWork = ps;

    GameObject* canvas = GameObject::Create("Canvas", root);
    canvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas->AddComponent<RectTransform>();
    panels::BuildPlayHud(view, canvas);
    panels::BuildMenuView(canvas);
    InstallGiftsStateDump(ctr->app());
    panels::BuildOverView(view, canvas);
    panels::BuildPausePanel(view, canvas);
    panels::BuildSkinPanel(canvas, ctr->player);
    panels::BuildGetItemPanel(canvas, ctr->player);
    panels::BuildGlobalGold(canvas);

    GameObject* enter = panels::BuildStartScreen(view, canvas);
    // The button is made with the view while the StartScreen state belongs to the controller, so
    // the two are joined here. BuildStartScreen must return the object that carries the Button.
    ctr->gameObject()->FindChild("StartScreen")->GetComponent<StartScreen>()->enterBtn = enter->GetComponent<Button>();
    panels::BuildShareCard(view, canvas);
    panels::BuildTipPanel(ctr, canvas);
    panels::BuildMessageBox(canvas);
}

// Every button a player presses clicks; the debug panel's stay silent. The
// sound manager is looked up at the press: it is made before the view, but
// a scene without one stays silent rather than failing.
void BindClickSounds(GameObject* viewRoot) {
    // Null when the view has no such panel; every button found then gets the sound.
    GameObject* debugPanel = viewRoot->FindChild("Canvas/GameView/Cheat");
    auto onDebugPanel = [debugPanel](const GameObject* g) {
        // Starts at the button itself and climbs through its parents, so a button nested at any
        // depth in the panel counts.
        for (; g; g = g->parent())
            if (g == debugPanel) return true;
        return false;
    };
    // Binds only the buttons that exist now, so this has to run after the whole view is built; a
    // button created later needs its own listener.
    for (Button* b : viewRoot->GetComponentsInChildren<Button>(true)) {
        if (debugPanel && onDebugPanel(b->gameObject())) continue;
        // Part of the scene: re-binding a button (RemoveAllListeners) keeps it.
        b->onClick.AddPersistentListener([] {
            if (AudioManager* a = AudioManager::Instance()) a->OnClick();
        });
    }
}

}  // namespace

void BuildGameScene(Scene&, GameServices& services) {
    const SceneValues& v = SceneValues::Get();
    App& app = services.app();
    // Set before the title and the panels are made, because texts picked with Tx depend on the
    // language.
    SetSceneLanguage(app.language());
    if (app.platform()) app.platform()->SetTitle(Tx(kGameNameZh, "Whiskbot"));
    Camera* cam = BuildCamera(v);
    AudioManager::Create(app.settings());
    GameControll* ctr = BuildController(v, services);
    std::vector<GameObject*> background = BuildFieldBackground(ctr);
    ctr->vol = cam->gameObject();
    // The player comes before the floors, since BuildFieldLines copies ctr->player into the
    // LineGroup.
    BuildFieldPlaceholders(ctr, v);
    BuildFieldLines(ctr, cam);
    BuildFieldEnemies(ctr);
    BuildView(ctr, background);
    // From here on the steps search the finished view: the pickups need its counters and can
    // picture, and FinishPlayerView its score marks and results panel.
    BuildFieldPickups(ctr);
    FinishPlayerView(ctr);
    BindClickSounds(ctr->view->gameObject());
    BuildFrameRate();
    BuildAutoPlayer(ctr);
}
