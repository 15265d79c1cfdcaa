#include "flow/states/PauseState.h"

#include "engine/core/Time.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"

void PauseState::Awake() {
    stateID = StateID::ad;
    AddTransition(Transition::ClickContinueButton, StateID::Play);
}

void PauseState::DoBeforeEntering() {
    Time::SetTimeScale(0);
    mCTR->view->ADPanelChange(true);
    // A pause by hand holds off the automatic one until the guard is released.
    if (!mCTR->backToBG) mCTR->bannerPause = true;
}

void PauseState::DoBeforeLeaving() {
    Time::SetTimeScale(1);
    mCTR->view->ADPanelChange(false);
}
