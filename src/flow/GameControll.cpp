/*
 * Starts up the scene's controller, wires its buttons and toggles, and moves runs between play,
 * pause and reset. Awake makes the object current and settles the language; Start then builds the
 * state machine, the feature panels, the listeners and the camera fit. Play and resume are
 * transitions of mFsm, whereas a reset reloads the scene and leaves a static flag telling the next
 * controller whether to play at once. Update refits the camera when the window changes and closes
 * the ad message after its time.
 */
#include "flow/GameControll.h"

#include <algorithm>


#include "engine/ui/UiGraphic.h"
#include "engine/platform/App.h"
#include "engine/render/Bloom.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "flow/AudioManager.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/ResolutionFit.h"
#include "flow/SaveTroubleTip.h"
#include "flow/states/StartScreen.h"
#include "rewards/FuncControl.h"
#include "rewards/DeadGift.h"
#include "rewards/GiftFor7Day.h"
#include "rewards/SettingFunc.h"
#include "rewards/SkinStore.h"
#include "rewards/WheelStore.h"
#include "services/GlobalData.h"
#include "services/LoginManager.h"
#include "services/GameServices.h"
#include "services/TrackEventPlugin.h"
#include "services/Updater.h"
#include "widgets/MsgBoxControl.h"
#include "engine/audio/AudioSource.h"

#include "engine/physics/Rigidbody2D.h"
#include "field/LineGroup.h"
#include "field/enemies/EnemyCtr.h"
#include "field/PlayerCtr.h"

namespace {
// Seconds after a resume before going to the background pauses the game again.
constexpr double kBannerPauseRelease = 1.0;
}  // namespace

GameControll* GameControll::s_Instance = nullptr;
// Written by ResetGame before the reload and consumed by the next controller's InitFunc; it is
// static because the controller that sets it goes away with its scene.
bool GameControll::needRestartStatic = false;
bool GameControll::already1stLoad = false;

// Reads the machine through a reference to the controller's mFsm, so the flag follows it without
// being updated and reads as screen until MakeFSM has run.
GameStateFlag::operator GameStateEnum() const { return fsm_ ? fsm_->Coarse() : GameStateEnum::screen; }

GameControll::GameControll() = default;

GameControll::~GameControll() {
    // Only the current controller clears the pointer. If a newer one has already taken over,
    // destroying this one must not unset it.
    if (s_Instance == this) s_Instance = nullptr;
}

App* GameControll::app() const { return services ? &services->app() : nullptr; }

Settings& GameControll::Store() {
    // Only a controller with its services is ever current: the scene builder
    // hands them before creation, and creation makes it current.
    return s_Instance->services->app().settings();
}

void GameControll::Awake() {
    if (!services) {
        Log::Error("GameControll: created without the game's services");
        return;
    }
    // Store() goes through s_Instance without a null check, so this comes before the steps that
    // may read settings.
    s_Instance = this;
    CheckSaveData();
    CurrentLanguage = ApplyLanguageRule(LanguageFromCode(services->app().language()));
    // Only a Chinese language is passed on by its own name; every other one is handed over as
    // "English".
    services->settings().SetLanguage(std::string(IsChinese(CurrentLanguage) ? ToString(CurrentLanguage) : "English"));
    services->StartOnline();
}

// The machine has to exist before InitFunc, which may start a run at once and so ask mFsm for a
// transition.
void GameControll::Start() {
    pickups.DrawReviveCardFloors();
    MakeFSM();
    InitFunc();
}

// Collects the FSMState components on this object and its children and registers each one. The
// StartScreen among them becomes the first state; if there were several, the last one found would
// win.
void GameControll::MakeFSM() {
    mFsm = std::make_unique<FSMSystem>();
    std::vector<FSMState*> found = gameObject()->GetComponentsInChildren<FSMState>();
    for (FSMState* s : found) mFsm->AddState(s, this);
    screenState = nullptr;
    for (FSMState* s : found)
        if (auto* start = dynamic_cast<StartScreen*>(s)) screenState = start;
    mFsm->SetCurrentState(screenState);
}

// Order matters here: the camera is looked up before CheckResolutions fits it, and the panels are
// made before the buttons are wired and a pending restart is played.
void GameControll::InitFunc() {
    gameCamear = Camera::main();
    lineGroupCtr = gameObject()->GetComponent<LineGroup>();
    // The camera's post-effects are its volume; bloom is its only effect kind.
    globleBloom = vol ? vol->GetComponent<Bloom>() : nullptr;

    // The list owns the panel and the returned pointer only borrows it, so skinFunc, wheelStore
    // and deadGiftFunc stay valid just as long as funcControlList keeps its entries.
    auto add = [this](std::unique_ptr<FuncControl> f) {
        FuncControl* raw = f.get();
        funcControlList.push_back(std::move(f));
        return raw;
    };
    add(std::make_unique<SettingFunc>(this));
    skinFunc = add(std::make_unique<SkinStore>(this));
    wheelStore = add(std::make_unique<WheelStore>(this));
    add(std::make_unique<GiftFor7Day>(this));
    deadGiftFunc = add(std::make_unique<DeadGift>(this));

    WireButtons();
    WireItemPopup();
    ApplySoundSettings();
    CheckResolutions();
    // After a reset that asked for a restart, the run begins without a press of the play button,
    // hence false: no start click is tracked. Clearing the flag makes the next plain reload stop
    // at the start screen.
    if (needRestartStatic) {
        OnClickPlayBtn(false);
        needRestartStatic = false;
    }
    if (lineGroupCtr) lineGroupCtr->InitStart();
    // The key's presence alone decides, whatever value is stored under it.
    view->cheatPanel->SetActive(Store().HasKey(SaveKey::Cheat));
    InitCheatButtons();
}

void GameControll::WireButtons() {
    view->playBtn->onClick.AddListener([this] { OnClickPlayBtn(true); });
    view->adPauseBtn->onClick.AddListener([this] { mFsm->PerformTransition(Transition::ClickAdButton); });
    view->pauseToPlay->onClick.AddListener([this] { PauseToPlay(); });
    view->creditBtn->onClick.AddListener([this] { OnClickCredit(); });
    view->watchRewardAds->onClick.AddListener([this] { WatchRevive(); });
    // The login manager is looked up once, here, and both rank buttons share the copy. If there is
    // none at this point, they do nothing for the life of the scene.
    LoginManager* login = services ? services->login() : nullptr;
    auto showRank = [login] {
        if (login) login->ShowGameRank();
    };
    view->rankbtn->onClick.AddListener(showRank);
    view->deadRankbtn->onClick.AddListener(showRank);
    view->getAnimalItemBtn->onClick.AddListener([this] { ClickGetAnimalGift(); });
    view->getSkinItemBtn->onClick.AddListener([this] { OnClickGetSkinGift(); });
    view->giveUpGame->onClick.AddListener([this] { OnClickGiveUp(); });
    view->pauseToMain->onClick.AddListener([this] { ResetGame(false); });
    view->pauseToRestart->onClick.AddListener([this] { OnClickPauseToRestart(); });
    view->backToMainBtn->onClick.AddListener([this] { ResetGame(false); });
    view->restartBtn->onClick.AddListener([this] { ResetGame(true); });
    view->shareBtn->onClick.AddListener([this] { ShareApp(); });
}

// Brings toggles, audio and saved data into step, then keeps them so. The saved IDs use 1 for on,
// and any other value counts as off. Music also switches the main audio source itself, while
// effects are only a flag.
void GameControll::ApplySoundSettings() {
    AudioManager* audio = AudioManager::Instance();
    // Initial states first: no listener exists yet, so nothing is stored.
    view->musicTog->SetIsOnWithoutNotify(data->musicOnID == 1);
    view->effectTog->SetIsOnWithoutNotify(data->effectOnID == 1);
    if (audio) {
        if (audio->mainAudio) audio->mainAudio->SetEnabled(data->musicOnID == 1);
        audio->musicOn = data->musicOnID == 1;
        audio->effectOn = data->effectOnID == 1;
    }
    // The saved data and the stored setting are updated even when there is no AudioManager, so the
    // choice is kept for later.
    view->musicTog->onValueChanged.AddListener([this](bool v) {
        data->musicOnID = v ? 1 : 0;
        if (AudioManager* a = AudioManager::Instance()) {
            if (a->mainAudio) a->mainAudio->SetEnabled(data->musicOnID == 1);
            a->musicOn = data->musicOnID == 1;
        }
        Store().SetInt(SaveKey::Music, data->musicOnID);
    });
    view->effectTog->onValueChanged.AddListener([this](bool v) {
        data->effectOnID = v ? 1 : 0;
        if (AudioManager* a = AudioManager::Instance()) a->effectOn = data->effectOnID == 1;
        Store().SetInt(SaveKey::Effect, data->effectOnID);
    });
}

// Fits the camera to the screen's shape, on start-up and again whenever Update sees a new screen
// generation. Without services it assumes 1080 by 1920.
void GameControll::CheckResolutions() {
    Vec2 screen = services ? services->app().screenSize() : Vec2{1080, 1920};
    // A later fit (the window reshaped) starts again from the scene's value
    // and moves the camera by the change of offset only.
    if (!cameraFitted) cameraModfyScene = cameraPosModfy;
    ResolutionFit fit = FitResolution(screen.x, screen.y, cameraModfyScene);
    // The offset already in the camera's height is taken off again below, so the climb so far is
    // kept. If the first fit gave 1 and a later one gives 1.5, the camera rises by 0.5, not by
    // another 1.5.
    float applied = cameraFitted ? cameraPosModfy : 0;
    cameraPosModfy = fit.cameraPosModfy;
    cameraFitted = true;
    // Recorded before the camera check, so a scene without a camera does not run the fit again
    // every frame.
    fittedScreen = Screen::generation();
    if (!gameCamear) return;
    gameCamear->orthographicSize = fit.halfHeight;
    Transform& t = gameCamear->transform();
    t.SetPosition({0, t.position().y + cameraPosModfy - applied, -10});
    // The menu's veil covers whatever the camera shows.
    if (view && view->menuPanel) {
        Transform& veil = view->menuPanel->transform;
        veil.localPosition = {0, t.position().y, veil.localPosition.z};
        // The visible height is twice the half height: at 9.6 the scale is 19.2 / 19.2 = 1, and at
        // 12 it is 24 / 19.2 = 1.25.
        veil.localScale = {1, 2 * fit.halfHeight / kVeilHeight, 1};
    }
}

// Pushes the player into its first jump, notes the start time and then enters play. needCount is
// true for a real press of the button and false for the automatic restart.
void GameControll::OnClickPlayBtn(bool needCount) {
    if (player) {
        if (auto* body = player->gameObject()->GetComponent<Rigidbody2D>())
            body->AddForce((transform().up() * player->maxNormalPower).xy());
        player->isJumping = true;
        player->state = PlayerState::jump;
    }
    if (needCount) TrackEventPlugin::TrackEvent("button_click_gamestart", "", "");
    GetStartGameTime();
    PlayGame();
    data->GoldCoin(0);
}

void GameControll::PlayGame() { mFsm->PerformTransition(Transition::ClickStartGameButton); }

// Ends the run by reloading the scene: true plays again straight after the load, false returns to
// the start screen. The flag is set before the reload is requested, since nothing in this object
// reaches the next scene.
void GameControll::ResetGame(bool needRestart) {
    data->currentScore = 0;
    needRestartStatic = needRestart;
    if (Scene* s = gameObject()->scene()) s->RequestReload();
}

void GameControll::OnClickPauseToRestart() { ResetGame(true); }

void GameControll::PauseToPlay() {
    PauseOffbanner();
    mFsm->PerformTransition(Transition::ClickContinueButton);
}

// Clears backToBG at once but leaves bannerPause as it is until the routine's wait is over.
void GameControll::PauseOffbanner() {
    backToBG = false;
    StartRoutine(this, ReleaseBannerPause());
}

Routine GameControll::ReleaseBannerPause() {
    co_await WaitForSeconds{kBannerPauseRelease};
    bannerPause = false;
}

// Only opens the panel; Update counts the time and hides it after more than a second.
void GameControll::AdswrongTip(std::string_view str) {
    adsTxt->text = std::string(str);
    adsWrongPanel->SetActive(true);
}

bool GameControll::CurrentIsCN() const { return IsChinese(CurrentLanguage); }

// A toggle: each call flips the state. While it is on, the bottom hazard's object is inactive and
// the player's "WuDi" child is shown; the next call reverses both.
void GameControll::BeHero() {
    isHero = !isHero;
    if (bottomKillObject) bottomKillObject->SetActive(!isHero);
    if (playerObject)
        if (GameObject* wudi = playerObject->FindChild("WuDi")) wudi->SetActive(isHero);
}

void GameControll::Update() {
    // A resized window is a new screen shape: the camera fits it again.
    if (cameraFitted && fittedScreen != Screen::generation()) CheckResolutions();
    TellOnceWhenProgressCannotBeSaved(*this);
    if (adsWrongPanel && adsWrongPanel->activeSelf()) {
        // closeTime grows only while the panel is open and returns to 0 on closing, so the next
        // message starts with its full time.
        closeTime += Time::deltaTime();
        if (closeTime > 1) {
            closeTime = 0;
            adsWrongPanel->SetActive(false);
        }
    }
    if (services) services->msgBox().OnTryExecuteHead();
    shareCard.CloseShareCardOnBack();
}

void GameControll::ShareApp() { StartRoutine(this, shareCard.ShareRoutine()); }

// Takes the enemy off enemyList before destroying its object, so no entry is left pointing at it.
// An enemy that is not in the list is still destroyed, and null is ignored.
void GameControll::RemoveEnemy(EnemyCtr* enemy) {
    if (!enemy) return;
    auto it = std::find_if(enemyList.begin(), enemyList.end(), [&](const Ref<EnemyCtr>& r) { return r.raw() == enemy; });
    if (it != enemyList.end()) enemyList.erase(it);
    GameObject::Destroy(enemy->gameObject());
}
