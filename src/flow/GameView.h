#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class GameObject;
class Text;
class Button;
class UiImage;
class Toggle;
class InputField;
class Canvas;
class Animator;
class ParticleSystem;

// Every UI object the code touches. The scene sets the first group; Awake
// finds the rest by path under their parents, so nothing else searches the
// scene. A missing path is a broken scene: it is logged naming the path.
class GameView : public Component {
public:
    // --- Provided by the scene ---
    std::vector<GameObject*> bgtran;  // two background tiles, lower first
    GameObject* menuPanel = nullptr;
    GameObject* gamePanel = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* overPanel = nullptr;
    SpritePtr lockIMG, canUnlock, canBuy, cantBuy;
    Animator* startScreen = nullptr;
    Animator* startLogo = nullptr;
    SpritePtr wheelFree, wheelNormal, wheelLock;
    SpritePtr skinitemIMG, animaItemIMg, skinItemTxt, animalItemTxt;
    std::vector<SpritePtr> cardAni, cardAni2;
    GameObject* startCoin = nullptr;
    GameObject* startCan = nullptr;
    ParticleSystem* fireWork = nullptr;
    SpritePtr goldSpr, catCanSpr;
    GameObject* gameView = nullptr;  // replaced by lookup 2
    GameObject* overView = nullptr;  // replaced by lookup 3
    Text* shareScore = nullptr;
    UiImage* shareBG = nullptr;
    GameObject* deadGold = nullptr;
    GameObject* closeShareBG = nullptr;
    GameObject* erweima = nullptr;
    Text* needReviveGold = nullptr;

    // --- Found by path at creation, in lookup order ---
    GameObject* menuView = nullptr;
    GameObject* cheatPanel = nullptr;
    Text* menuBestScore = nullptr;
    Text* mainGoldCoinTxt = nullptr;
    Button* playBtn = nullptr;
    GameObject* skinProcessOBJ = nullptr;
    GameObject* animaProcessOBJ = nullptr;
    UiImage* skinProcess = nullptr;
    UiImage* animalProcess = nullptr;
    Text* skinNumTxt = nullptr;
    Text* animalNumTxt = nullptr;
    Button* getSkinItemBtn = nullptr;
    Button* getAnimalItemBtn = nullptr;
    Button* rankbtn = nullptr;
    GameObject* getSthItemPanel = nullptr;
    GameObject* getItemsBG = nullptr;
    UiImage* itemTxt = nullptr;
    UiImage* itemIMG = nullptr;
    Text* getItemsNumTxt = nullptr;
    UiImage* cardAniSpr = nullptr;
    UiImage* cardAniSpr2 = nullptr;
    GameObject* getSkinBG = nullptr;
    GameObject* cardAniPar = nullptr;
    UiImage* getSkinIMG = nullptr;
    Button* useThisSkinBtn = nullptr;
    GameObject* gameGoldTran = nullptr;
    Text* gameGoldCoinTxt = nullptr;
    Button* settingBtn = nullptr;
    Button* skinStoreBtn = nullptr;
    Button* wheelStoreBtn = nullptr;
    Button* giftfor7Days = nullptr;
    Button* deadGiftBtn = nullptr;
    Button* adPauseBtn = nullptr;
    Text* deadAdScore = nullptr;  // the revive offer's floor count (scene sets it; may be absent)
    Button* pauseToPlay = nullptr;
    Button* pauseToMain = nullptr;
    Button* pauseToRestart = nullptr;
    Canvas* gameCanvas = nullptr;
    Text* floorTxt = nullptr;
    GameObject* warnning = nullptr;
    GameObject* enemyGroup = nullptr;
    GameObject* giftFor7DayPanel = nullptr;
    GameObject* settingPanel = nullptr;
    Button* creditBtn = nullptr;
    GameObject* deadAdPanel = nullptr;
    Button* watchRewardAds = nullptr;
    Button* giveUpGame = nullptr;
    Toggle* musicTog = nullptr;
    Toggle* effectTog = nullptr;
    GameObject* skinPanel = nullptr;
    Button* backToMainBtn = nullptr;
    Button* restartBtn = nullptr;
    Button* shareBtn = nullptr;
    Button* deadRankbtn = nullptr;
    Text* bestScore = nullptr;
    Text* currentScore = nullptr;
    Text* deadGiftTxt = nullptr;
    GameObject* catCanGrid = nullptr;
    GameObject* bestBanner = nullptr;
    GameObject* currentBestBanner = nullptr;
    GameObject* playerIdle = nullptr;
    UiImage* downIMG = nullptr;
    UiImage* downHoldIMG = nullptr;
    Text* bestScoreMark = nullptr;
    Text* todayBestMark = nullptr;
    Text* lastmark = nullptr;
    Animator* bestMarkAni = nullptr;
    Animator* todayBestMarkAni = nullptr;
    Animator* lastMarkAni = nullptr;
    GameObject* reviveCard = nullptr;
    UiImage* gameReviveIMG = nullptr;
    Text* deadGoldCoinTxt = nullptr;
    Button* adsGoldx2Btn = nullptr;
    Text* deadPlayerHaveGoldCoinTxt = nullptr;
    Button* deadStoreBtn = nullptr;
    UiImage* deadStoreRedtip = nullptr;
    Button* add20Score = nullptr;
    Button* remove10Score = nullptr;
    Button* addTopKill = nullptr;
    Button* wudi = nullptr;
    Button* xinpian = nullptr;
    Button* catCan10 = nullptr;
    Button* deletScore = nullptr;
    Button* addSkinItem = nullptr;
    Button* addAnimalItem = nullptr;
    InputField* addSkinID = nullptr;
    Button* sureSkinNum = nullptr;

    std::vector<Button*> giftListBtn;  // filled by the seven-day gift panel

    // Runs the lookups, in table order.
    void Awake() override;

    // Panel switches.
    void MenuPanelChange(bool needOpen);
    void GamePanelChange(bool needOpen);
    void ADPanelChange(bool needOpen);
    void OverPanelChange(bool needOpen);
    void ScreenChange(bool needOpen);

    // Paths that did not resolve in the last Awake, as "parent: path".
    const std::vector<std::string>& MissingPaths() const { return missing_; }

private:
    std::vector<std::string> missing_;
};
