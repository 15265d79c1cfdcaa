/*
 * Finds the scene objects the game's screens work with and switches whole panels on and off. Awake
 * resolves each pointer by its path through a Finder; a failed lookup leaves null, is logged and
 * is added to missing_, and the remaining lookups still run. The menu, game, pause and over panels
 * are starting points that Awake does not look up, so they must be set before it runs. The
 * switching methods use their pointers without a null check and therefore rely on those being set.
 */
#include "flow/GameView.h"

#include <string>

#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace {
// Resolves path under parent; a miss is a broken scene and is reported by
// both the parent's name and the path.
struct Finder {
    // Refers to the view's own list, so the entries outlive the Finder, which is local to Awake.
    std::vector<std::string>& missing;

    GameObject* Node(GameObject* parent, const char* path) {
        // A null parent is accepted so that one missing object does not stop the rest. Each child
        // below it is then reported too: with no gameView, the cheat lookup gives "(missing
        // parent): Cheat".
        GameObject* found = parent ? parent->FindChild(path) : nullptr;
        if (!found) {
            std::string where = (parent ? parent->name : std::string("(missing parent)")) + ": " + path;
            missing.push_back(where);
            Log::Error("GameView: no object at " + where);
        }
        return found;
    }
    template <class T>
    T* Get(GameObject* parent, const char* path) {
        GameObject* g = Node(parent, path);
        // Node has already reported this miss, so it is not recorded twice.
        if (!g) return nullptr;
        T* c = g->GetComponent<T>();
        if (!c) {
            // The parent cannot be null here, because Node finds nothing under a null parent and
            // Get has then already returned.
            std::string where = parent->name + ": " + path;
            missing.push_back(where);
            Log::Error("GameView: wrong kind of object at " + where);
        }
        return c;
    }
};

// Passes null through, so a component that was not found can still serve as a parent and end in a
// normal report.
GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

void GameView::Awake() {
    // Running the lookup again starts a fresh list instead of repeating old entries.
    missing_.clear();
    Finder f{missing_};
    GameObject* root = gameObject();

    // These come first because many later paths start at them. The same holds further down: a
    // container must be found before anything inside it.
    menuView = f.Node(root, "Canvas/MenuView");
    gameView = f.Node(root, "Canvas/GameView");
    overView = f.Node(root, "Canvas/OverView");
    cheatPanel = f.Node(gameView, "Cheat");
    menuBestScore = f.Get<Text>(menuView, "BestScoreIMG/BestScore");
    // The gold text sits directly below Canvas, beside the three views, so switching one of them
    // does not hide it.
    mainGoldCoinTxt = f.Get<Text>(root, "Canvas/GlobleGold/Text");
    playBtn = f.Get<Button>(menuView, "Play");
    skinProcessOBJ = f.Node(menuView, "SkinProcess");
    animaProcessOBJ = f.Node(menuView, "AnimalProcess");
    // Both progress displays have the same inner layout, so the same relative paths serve each
    // one.
    skinProcess = f.Get<UiImage>(skinProcessOBJ, "ProcessView/Contain/Process");
    animalProcess = f.Get<UiImage>(animaProcessOBJ, "ProcessView/Contain/Process");
    skinNumTxt = f.Get<Text>(skinProcessOBJ, "ProcessView/Num");
    animalNumTxt = f.Get<Text>(animaProcessOBJ, "ProcessView/Num");
    getSkinItemBtn = f.Get<Button>(menuView, "SkinBtn");
    getAnimalItemBtn = f.Get<Button>(menuView, "AnimalBtn");
    rankbtn = f.Get<Button>(menuView, "Rank");
    getSthItemPanel = f.Node(root, "Canvas/GetItem");
    getItemsBG = f.Node(getSthItemPanel, "GetItems");
    // An image in spite of its name; the number shown with it is the Text below.
    itemTxt = f.Get<UiImage>(getItemsBG, "ItemTxtIMG");
    itemIMG = f.Get<UiImage>(getItemsBG, "ItemTxtIMG/IMG");
    getItemsNumTxt = f.Get<Text>(getItemsBG, "ItemTxtIMG/Num");
    cardAniSpr = f.Get<UiImage>(menuView, "CardGiftBG/CardAni");
    cardAniSpr2 = f.Get<UiImage>(menuView, "CardGiftBG/CardAni2");
    getSkinBG = f.Node(getSthItemPanel, "GetSkin");
    // Taken from the card instead of by path, so a missing card gives null here without a second
    // report.
    cardAniPar = Obj(cardAniSpr2) ? Obj(cardAniSpr2)->parent() : nullptr;
    getSkinIMG = f.Get<UiImage>(getSkinBG, "NewSkin");
    useThisSkinBtn = f.Get<Button>(getSkinBG, "Btn");
    gameGoldTran = f.Node(gameView, "Gold");
    gameGoldCoinTxt = f.Get<Text>(gameGoldTran, "Text");
    settingBtn = f.Get<Button>(menuView, "Setting");
    skinStoreBtn = f.Get<Button>(menuView, "Skin");
    wheelStoreBtn = f.Get<Button>(menuView, "Wheel");
    giftfor7Days = f.Get<Button>(menuView, "Gift7Day");
    // Looked up below overPanel, not overView. Both are in use in this method and their paths are
    // not interchangeable.
    deadGiftBtn = f.Get<Button>(overPanel, "IMG/TakeReWard");
    adPauseBtn = f.Get<Button>(gameView, "Pause");
    pauseToPlay = f.Get<Button>(pausePanel, "BackToPlay");
    pauseToMain = f.Get<Button>(pausePanel, "BackToMain");
    pauseToRestart = f.Get<Button>(pausePanel, "Restart");
    gameCanvas = f.Get<Canvas>(gamePanel, "Canvas");
    // Lies inside the canvas found just before, so swapping these two lines would lose it.
    floorTxt = f.Get<Text>(Obj(gameCanvas), "FloorNumTxt");
    warnning = f.Node(gameView, "Warning");
    enemyGroup = f.Node(gamePanel, "SceneGroup/EnemyGroup");
    giftFor7DayPanel = f.Node(menuView, "7DayGiftPanel");
    settingPanel = f.Node(menuView, "SettingPanel");
    creditBtn = f.Get<Button>(settingPanel, "CreditBG/IMG");
    deadAdPanel = f.Node(overView, "BG/AdPanel");
    watchRewardAds = f.Get<Button>(deadAdPanel, "WatchAds");
    giveUpGame = f.Get<Button>(deadAdPanel, "GiveUp");
    musicTog = f.Get<Toggle>(settingPanel, "IMG/Music");
    effectTog = f.Get<Toggle>(settingPanel, "IMG/Effect");
    skinPanel = f.Node(root, "Canvas/SkinPanel");
    backToMainBtn = f.Get<Button>(overPanel, "Main");
    restartBtn = f.Get<Button>(overPanel, "Restart");
    shareBtn = f.Get<Button>(overPanel, "Share");
    deadRankbtn = f.Get<Button>(overPanel, "Rank");
    bestScore = f.Get<Text>(overPanel, "BestScoreIMG/BestScore");
    currentScore = f.Get<Text>(overPanel, "CurrentScore");
    deadGiftTxt = f.Get<Text>(overPanel, "IMG/TakeReWard/DeadGiftTxt");
    catCanGrid = f.Node(gameView, "ReWard/Contain");
    // This banner is also the parent of the bestScore text, so hiding it hides the score with it.
    bestBanner = f.Node(overPanel, "BestScoreIMG");
    currentBestBanner = f.Node(overPanel, "CurrentBestScoreIMG");
    playerIdle = f.Node(overPanel, "IMG/PlayerAni");
    downIMG = f.Get<UiImage>(gameView, "DownPos");
    downHoldIMG = f.Get<UiImage>(gameView, "DownHoldPos");
    // For each mark the Text is the child and the Animator sits on its parent.
    // GameControll::CheckNewScoreMark depends on this: it moves and shows the label's parent, and
    // skips a mark whose label or animator is null.
    bestScoreMark = f.Get<Text>(gamePanel, "ScoreCanvas/BestScore/Text");
    todayBestMark = f.Get<Text>(gamePanel, "ScoreCanvas/TodayBest/Text");
    lastmark = f.Get<Text>(gamePanel, "ScoreCanvas/LastScore/Text");
    bestMarkAni = f.Get<Animator>(gamePanel, "ScoreCanvas/BestScore");
    todayBestMarkAni = f.Get<Animator>(gamePanel, "ScoreCanvas/TodayBest");
    lastMarkAni = f.Get<Animator>(gamePanel, "ScoreCanvas/LastScore");
    reviveCard = f.Node(gamePanel, "ReviveCard");
    gameReviveIMG = f.Get<UiImage>(gameView, "ReWard/Revive");
    deadGoldCoinTxt = f.Get<Text>(overPanel, "IMG2/Gold/Text");
    adsGoldx2Btn = f.Get<Button>(overPanel, "IMG2/AdsGoldx2");
    deadPlayerHaveGoldCoinTxt = f.Get<Text>(overPanel, "PlayerHaveGold/Text");
    deadStoreBtn = f.Get<Button>(overPanel, "Store");
    // Searched from the store button, so a missing button is reported and so is its tip.
    deadStoreRedtip = f.Get<UiImage>(Obj(deadStoreBtn), "RedTip");
    // The paths start at gameView rather than at cheatPanel, so a report names the full
    // "Cheat/..." path. If the panel is absent, each control below it is reported separately.
    add20Score = f.Get<Button>(gameView, "Cheat/AddScore");
    remove10Score = f.Get<Button>(gameView, "Cheat/RemoveScore");
    addTopKill = f.Get<Button>(gameView, "Cheat/TopEnemy");
    wudi = f.Get<Button>(gameView, "Cheat/WuDi");
    xinpian = f.Get<Button>(gameView, "Cheat/ReviveCard");
    catCan10 = f.Get<Button>(gameView, "Cheat/Catcan");
    deletScore = f.Get<Button>(gameView, "Cheat/DeletScore");
    addSkinItem = f.Get<Button>(gameView, "Cheat/AddSkinItem");
    addAnimalItem = f.Get<Button>(gameView, "Cheat/AddAnimalItem");
    addSkinID = f.Get<InputField>(gameView, "Cheat/InputSkinNum");
    sureSkinNum = f.Get<Button>(gameView, "Cheat/SureSkinNum");
}

// The menu is spread over two separate objects, which have to change together or half of it would
// stay on screen.
void GameView::MenuPanelChange(bool needOpen) {
    menuPanel->SetActive(needOpen);
    menuView->SetActive(needOpen);
}

// These three switch a single panel each. The gameView and overView objects are not touched, so
// their visibility has to be handled by the caller.
void GameView::GamePanelChange(bool needOpen) { gamePanel->SetActive(needOpen); }
void GameView::ADPanelChange(bool needOpen) { pausePanel->SetActive(needOpen); }
void GameView::OverPanelChange(bool needOpen) { overPanel->SetActive(needOpen); }

void GameView::ScreenChange(bool needOpen) {
    // Both pointers are components, so it is their objects that are switched, and the two go
    // together.
    startLogo->gameObject()->SetActive(needOpen);
    startScreen->gameObject()->SetActive(needOpen);
}
