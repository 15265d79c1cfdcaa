/*
 * Runs the playing screen: entering prepares the view and raises the PLAY flag, then Update drives
 * the field frame by frame. Update does its field work just while mCTR->gameState is PLAY, so the
 * flag and not the state machine decides. Going to the background is turned into a click on the
 * pause button.
 */
#include "flow/PlayingState.h"

#include "engine/UiGraphic.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "rewards/FuncControl.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

#if __has_include("field/PlayerCtr.h")
#include "field/PlayerCtr.h"
#define WHISKBOT_HAVE_PLAYER 1
#endif

void PlayingState::Awake() {
    FillColorList();
    stateID = StateID::Play;
    AddTransition(Transition::GameOver, StateID::Over);
    AddTransition(Transition::ClickAdButton, StateID::ad);
    ApplyStartColors();
}

void PlayingState::DoBeforeEntering() {
    GameView* view = mCTR->view;
    GameDataBase* data = mCTR->data;
    view->mainGoldCoinTxt->gameObject()->SetActive(false);
    mCTR->gameState = GameStateEnum::PLAY;
    view->gameView->SetActive(true);
    view->floorTxt->SetEnabled(true);
    // Resuming from a pause and reviving enter here too. Setting the flag to 1 below, in memory
    // and in the store, keeps the start objects from showing again.
    if (data->isFirstIn == 0) {
        view->startCan->SetActive(true);
        view->startCoin->SetActive(true);
#ifdef WHISKBOT_HAVE_PLAYER
        if (mCTR->player && mCTR->player->learn) mCTR->player->learn->SetActive(true);
#endif
    }
    data->isFirstIn = 1;
    GameControll::Store().SetInt(SaveKey::First, 1);
}

void PlayingState::Update() {
    // mCTR stays null until the state is registered with the machine.
    if (!mCTR) return;
    ChangeColor();
    if (mCTR->gameState == GameStateEnum::PLAY) {
        ChangeSceneBG();
        mCTR->TopEnemyLive();
        mCTR->ChangeVolColor();
    }
    for (auto& func : mCTR->funcControlList) func->OnUpdateFunc();
}

bool PlayingState::ShouldPauseOnBackground() const {
    if (!mCTR || mCTR->gameState != GameStateEnum::PLAY) return false;
    if (mCTR->backToBG || mCTR->bannerPause) return false;
#ifdef WHISKBOT_HAVE_PLAYER
    PlayerCtr* player = mCTR->player;
    // The score must have passed deadScore: with deadScore 12, a score of 12 does not pause, 13
    // does.
    return player && player->currentLineID >= 1 && player->deadScore < mCTR->data->currentScore;
#else
    // Without a player nobody stands on a line above the first.
    return false;
#endif
}

void PlayingState::OnApplicationPause(bool paused) {
    if (!paused || !ShouldPauseOnBackground()) return;
    // Set before the click, because PauseState reads it on entering and then leaves bannerPause
    // alone.
    mCTR->backToBG = true;
    mCTR->view->adPauseBtn->Click();
}
