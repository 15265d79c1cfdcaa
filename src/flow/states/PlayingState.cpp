/*
 * Runs the playing screen and the per-frame work that goes on in the other screens too. Awake
 * prepares the colours and transitions, entering shows the play view with the first-run items, and
 * Update splits its work by the coarse game state. Going to the background during a climb presses
 * the pause button.
 */
#include "flow/states/PlayingState.h"

#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "rewards/FuncControl.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

#include "field/PlayerCtr.h"

void PlayingState::Awake() {
    // Must come before ApplyStartColors, which indexes colorList and would read past an empty one.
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
    view->gameView->SetActive(true);
    view->floorTxt->SetEnabled(true);
    if (data->isFirstIn == 0) {
        view->startCan->SetActive(true);
        view->startCoin->SetActive(true);
        if (mCTR->player && mCTR->player->learn) mCTR->player->learn->SetActive(true);
    }
    // Set in memory and in the store, so the first-run items are not switched on again by a later
    // entry.
    data->isFirstIn = 1;
    GameControll::Store().SetInt(SaveKey::First, 1);
}

void PlayingState::Update() {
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
    PlayerCtr* player = mCTR->player;
    // The score must have passed deadScore: with deadScore 12, a score of 12 does not pause and 13
    // does.
    return player && player->currentLineID >= 1 && player->deadScore < mCTR->data->currentScore;
}

void PlayingState::OnApplicationPause(bool paused) {
    if (!paused || !ShouldPauseOnBackground()) return;
    // Raised before the click because PauseState sets bannerPause on entry only when backToBG is
    // false.
    mCTR->backToBG = true;
    mCTR->view->adPauseBtn->Click();
}
