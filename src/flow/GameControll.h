#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturating.h"
#include "engine/render/Sprite.h"
#include "field/FieldHost.h"
#include "flow/BloomCycle.h"
#include "flow/EnemySpawner.h"
#include "flow/PickupSpawner.h"
#include "flow/RunRecords.h"
#include "flow/ShareCard.h"
#include "flow/states/FSMEnums.h"
#include "flow/SystemLanguage.h"

class GameObject;
class Camera;
class Bloom;
class Text;
class UiImage;
class Settings;
class FSMSystem;
class StartScreen;
class FuncControl;
class PlayerCtr;
class GameView;
class GameDataBase;
class EnemyCtr;
class EnemyBottomKill;
class LineGroup;
class Line;
class SkinStore;
class GameServices;
class App;

// The coarse screen flag, read off the controller's state machine (screen
// before it has one).
class GameStateFlag {
public:
    explicit GameStateFlag(const std::unique_ptr<FSMSystem>& fsm) : fsm_(fsm) {}
    GameStateFlag(const GameStateFlag&) = delete;
    GameStateFlag& operator=(const GameStateFlag&) = delete;
    operator GameStateEnum() const;

private:
    const std::unique_ptr<FSMSystem>& fsm_;
};

// The one controller of the scene: reaches the player, the view and the saved
// data, owns the screen state machine and the feature panels, and starts,
// pauses, resumes and resets runs. Resetting reloads the whole scene; only the
// three static fields carry over. The play field reaches it as its FieldHost.
class GameControll : public Component, public FieldHost {
public:
    GameControll();
    ~GameControll() override;

    // --- Fields, in declared order ---
    int lineGridDelta = 0;  // scene value
    GameStateFlag gameState{mFsm};
    std::unique_ptr<FSMSystem> mFsm;
    StartScreen* screenState = nullptr;
    std::vector<std::unique_ptr<FuncControl>> funcControlList;
    FuncControl* skinFunc = nullptr;
    FuncControl* wheelStore = nullptr;
    FuncControl* deadGiftFunc = nullptr;
    PlayerCtr* player = nullptr;          // scene
    GameObject* playerObject = nullptr;   // scene: the object the player component lives on
    GameView* view = nullptr;             // scene
    GameDataBase* data = nullptr;         // scene
    Camera* gameCamear = nullptr;
    std::vector<Ref<EnemyCtr>> enemyList;
    EnemyBottomKill* bottomKill = nullptr;   // scene
    GameObject* bottomKillObject = nullptr;  // scene: the hazard's object
    LineGroup* lineGroupCtr = nullptr;
    std::vector<EnemyCtr*> enemyPools;  // scene
    float wallLeftX = 0, wallRightX = 0;
    float screenTopY = 0, screenBtmY = 0;
    float cameraPosModfy = 0;  // scene default, replaced by the resolution table
    float cameraModfyScene = 0;    // the scene's default, kept for later fits
    bool cameraFitted = false;
    uint64_t fittedScreen = 0;     // Screen::generation() of the last fit
    static constexpr float kVeilHeight = 19.2f;  // the menu veil's height before the fit
    Bloom* globleBloom = nullptr;
    GameObject* vol = nullptr;  // scene: the post-processing volume, bloom first
    bool isHero = false;
    PickupSpawner pickups;  // the pickup templates, those placed and the card floors
    int dateNowInt = 0;
    double st = 0;  // seconds since 1970-01-01 local time, last computed
    Text* adsTxt = nullptr;               // scene
    GameObject* adsWrongPanel = nullptr;  // scene
    bool bannerPause = false;
    SystemLanguage CurrentLanguage = SystemLanguage::English;
    bool backToBG = false;
    int playerhavecoinTemp = 0;
    bool checkOutDone = false;
    int tempCoin = 0;
    BloomCycle bloomCycle;  // the bloom tint's colour through the climb
    Ref<EnemyCtr> topEnemy;
    int dateHaveInt = 0;
    float closeTime = 0;
    Vec3 newRushPos;
    int clickCreditCount = 0;
    int needReviveMoney = 0;
    int indexCardAni = 0;
    bool redeemRunning = false;  // a card redeem is animating; no second one starts
    int useThisSkinListener = 0;  // the skin page's use handler of the latest grant
    std::vector<Ref<GameObject>> canMoveObj;
    bool needCreatCatCanmove = false;

    // The game's services, handed by the scene builder before creation; they
    // outlive every scene.
    GameServices* services = nullptr;
    // The running app, through the services; nullptr without them.
    App* app() const;

    // --- Process-wide, surviving scene reloads ---
    static GameControll* s_Instance;
    static bool needRestartStatic;
    static bool already1stLoad;
    static GameControll* Instance() { return s_Instance; }

    // --- Engine hooks ---
    void Awake() override;   // creation
    void Start() override;   // first activation
    void Update() override;  // per-frame step

    // --- Start-up ---
    void MakeFSM();
    void InitFunc();
    void CheckResolutions();

    // --- Runs ---
    void OnClickPlayBtn(bool needCount);
    void PlayGame();
    void ResetGame(bool needRestart);
    void OnClickPauseToRestart();
    void PauseToPlay();
    void PauseOffbanner();
    void ShareApp();
    void AdswrongTip(std::string_view str);
    bool CurrentIsCN() const;
    void BeHero();

    // --- Saved data (GameControllSaveData.cpp) ---
    void CheckSaveData();
    bool CheckIsNewDate();
    void CheckHaveKey(const std::string& keyName, int& dataNum);
    void SetPlayerPref(const std::string& key, int val);
    void DeletGameSave();
    // The clock as the panels read it: the last computed now (st), a fresh
    // one (stored as st), and today's date number.
    double LastNow() const { return st; }
    double StampNow();
    int Today() const { return dateNowInt; }
    // Gold granted while the results count up: the running total shown grows with it.
    void AddCountedGold(int amount) { playerhavecoinTemp = SaturatingAdd(playerhavecoinTemp, amount); }

    // --- Called by the screens and buttons; their rules live with records,
    // game over, colour cycling, enemy spawning, item cards and the debug panel ---
    void GetStartGameTime() { records.GetStartGameTime(); }
    void SkinAnimalItemTxt();
    void TopEnemyLive() { enemySpawner.TopEnemyLive(); }
    void ChangeVolColor() { bloomCycle.ChangeVolColor(globleBloom); }
    bool GetAds();
    void PlayerHaveReviveCard();
    void OnClickCredit();
    void WatchRevive();
    void ClickGetAnimalGift();
    void OnClickGetSkinGift();
    void OnClickGiveUp();

    // --- Player, records, game over and the debug panel ---
    void PlayerRush() override;    // one step of the rush flight
    void PlayerEnable() override;  // hides the player once it has fallen out of sight
    void OverGame() override;
    RunRecords records{*this};  // the record marks and the records of the run
    void CheckNewScoreMark() { records.CheckNewScoreMark(); }
    void CheckBestToday() { records.CheckBestToday(); }
    bool CheckBestScore() { return records.CheckBestScore(); }
    void AddPlayerGold(int num);
    Routine DisplayCoin();
    bool HaveEnoughMoneyToRevive();
    // Shows, on the results, why a qualifying run was offered no gold revive.
    void NoteMissedRevive(bool offered);
    void OnClickWatchRewardForLive();
    void InitCheatButtons();

    // --- Lines, pickups and camera (GameControllLines.cpp, GameControllCamera.cpp) ---
    void AddCatCan();
    void AddGoldCoin();
    void AddReviveCard();
    void ReviveCardOn(Vec3 pos) override;
    void NewReviveCard();
    void OpenCanMove(Vec2 pos, bool isGold, bool isLeftTopGold);
    void CameraMove(Vec3 newPos) override;
    void GetScreenHeightAndWeight();
    // --- Enemies: spawning forwards to the spawner ---
    EnemySpawner enemySpawner{*this};
    void CauculateAiSpawn(Line* l, Vec3 newPos) { enemySpawner.CauculateAiSpawn(l, newPos); }
    void WhenToLiveTopEnemy() { enemySpawner.WhenToLiveTopEnemy(); }
    void RemoveEnemy(EnemyCtr* enemy);
    // --- Bloom tint (BloomCycle) ---
    void changeColorVol(Color col) { bloomCycle.changeColorVol(globleBloom, col); }

    // --- Item cards and the reward popup (flow/GameControllItemCards.cpp) ---
    void ChangeSkinItem(int num);
    void ChangeAnimalItem(int num);
    bool CheckAnimalAllHave();
    // Character cards held while every character is owned become skin cards.
    void TurnStrandedAnimalCards();
    void GetItemsMsgOut(int num, bool isSkin);
    // Grants the look (stores its ownership key) and announces it on the
    // popup's skin page, whose use button then puts this look in use.
    void GetSkinMsgOut(int skinIndex);
    void OnClickUseSkin(int skinIndex);
    Routine OnClickGetSkin();
    Routine OnClickGetAnimalGift();
    // The store, typed (skinFunc holds it as a panel).
    SkinStore* skinStore() const;

    // The stored settings of the running app, through the current
    // controller's services.
    static Settings& Store();

    // --- The play field's view of the controller (GameControllField.cpp) ---
    bool IsPlaying() const override;
    bool IsOver() const override;
    bool IsHero() const override;
    int CurrentScore() const override;
    int SkinInUse() const override;
    int CatCansHeld() const override;
    LineGroup* Lines() const override;
    EnemyBottomKill* BottomKill() const override;
    Camera* FieldCamera() const override;
    bool EffectsOn() const override;
    void Landed(int floor, int gained) override;
    void Revived(float clearBelow) override;
    void PickedUp(GameObject* pickup) override;
    void PlayFieldSound(FieldSound s, AudioSource* source) override;
    int LineGridDelta() const override;
    bool IsReviveCardFloor(int floor) const override;
    bool HoldsReviveCard() const override;
    GameObject* PickupTemplate(bool gold) const override;
    void SetWalls(float left, float right) override;
    float WallLeftX() const override;
    float WallRightX() const override;
    void NewEnemyLevel() override;
    bool SpawnEnemy(Line* l, Vec3 pos) override;
    void AddPickup(GameObject* pickup) override;

private:
    Routine DeadRoutine();
    Routine ReleaseBannerPause();
    ShareCard shareCard{*this};
    void WireButtons();
    void WireItemPopup();
    Routine PlayCardFrames(UiImage* target, std::vector<SpritePtr> frames);
    void ApplySoundSettings();
};
