#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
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

// The one controller of the scene: reaches the player, the view and the saved
// data, owns the screen state machine and the feature panels, and starts,
// pauses, resumes and resets runs. Resetting reloads the whole scene; only the
// three static fields carry over.
class GameControll : public Component {
public:
    GameControll();
    ~GameControll() override;

    // --- Fields, in declared order ---
    int lineGridDelta = 0;  // scene value
    GameStateEnum gameState = GameStateEnum::screen;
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
    int reviveCard1Floor = 0, reviveCard2Floor = 0;
    GameObject* catCan = nullptr;    // scene template
    GameObject* goldCoin = nullptr;  // scene template
    std::vector<Ref<GameObject>> catCanList;
    int dateNowInt = 0;
    double st = 0;  // seconds since 1970-01-01 local time, last computed
    Text* adsTxt = nullptr;               // scene
    GameObject* adsWrongPanel = nullptr;  // scene
    bool bannerPause = false;
    SystemLanguage CurrentLanguage = SystemLanguage::English;
    bool backToBG = false;
    WaitForSeconds ti{1.0};
    int spawnAIIndex = 0;
    bool needSpwan2StandAi = false;
    bool needSpawn2FlyAI = false;
    bool hasNewEnemy = false;
    WaitForSeconds wait{1.5};
    int playerhavecoinTemp = 0;
    bool checkOutDone = false;
    int tempCoin = 0;
    Vec3 todayPos, todayLast, topBest;
    double startTime = 0;
    bool needChangeVol = false;
    int colorIndex = 0;
    bool topEnemyIsRdy = false;
    Ref<EnemyCtr> topEnemy;
    float topEnemyDelta = 0;
    float topEnemyX = 0;
    int dateHaveInt = 0;
    float closeTime = 0;
    Vec3 newRushPos;
    int clickCreditCount = 0;
    int needReviveMoney = 0;
    WaitForSeconds timer{0.1};
    WaitForSeconds timer2{1.0};
    int indexCardAni = 0;
    bool redeemRunning = false;  // a card redeem is animating; no second one starts
    int useThisSkinListener = 0;  // the skin page's use handler of the latest grant
    std::vector<Ref<GameObject>> canMoveObj;
    bool needCreatCatCanmove = false;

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
    void ContinueGame();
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

    // --- Called by the screens and buttons; their rules live with records,
    // game over, colour cycling, enemy spawning, item cards and the debug panel ---
    void GetStartGameTime();
    void SkinAnimalItemTxt();
    void TopEnemyLive();
    void ChangeVolColor();
    bool GetAds();
    void PlayerHaveReviveCard();
    void OnClickCredit();
    void WatchRevive();
    void ClickGetAnimalGift();
    void OnClickGetSkinGift();
    void OnClickGiveUp();

    // --- Player, records, game over and the debug panel ---
    void PlayerRush();    // one step of the rush flight
    void PlayerEnable();  // hides the player once it has fallen out of sight
    void OverGame();
    void CheckNewScoreMark();
    void CheckBestToday();
    bool CheckBestScore();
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
    void ReviveCardOn(Vec3 pos);
    void NewReviveCard();
    void OpenCanMove(Vec2 pos, bool isGold, bool isLeftTopGold);
    void CameraMove(Vec3 newPos);
    void GetScreenHeightAndWeight();
    // --- Enemy spawning (GameControllEnemies.cpp) ---
    void CauculateAiSpawn(Line* l, Vec3 newPos);
    void WhenToLiveTopEnemy();
    void RemoveEnemy(EnemyCtr* enemy);
    // --- Bloom tint (GameControllColour.cpp) ---
    void changeColorVol(Color col);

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

    // The stored settings of the running app.
    static Settings& Store();

private:
    void BuildEnemy(Vec3 newPos, Line* l);
    int CheckAiIndex(int limitIndex, std::vector<int>& enemyIndex);
    Routine DeadRoutine();
    Routine ReleaseBannerPause();
    Routine ShareRoutine();
    // Puts the QR code of the share address on view.erweima (made once per address).
    void ShowShareCode();
    void CloseShareCardOnBack();
    std::string shareCodeUrl;
    void WireButtons();
    void WireItemPopup();
    Routine PlayCardFrames(UiImage* target, std::vector<SpritePtr> frames);
    void ApplySoundSettings();
};
