/*
 * Holds the title screen until a tap is accepted, then sends the machine to the menu. Update opens
 * the tap guard, and ClickEnter serves both the button and the automatic pass made on entry once
 * already1stLoad is set.
 */
#include "flow/states/StartScreen.h"

#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/render/Animator.h"
#include "engine/core/Time.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"
#include "services/Updater.h"
#include "services/TrackEventPlugin.h"

void StartScreen::Awake() {
    stateID = StateID::screen;
    AddTransition(Transition::clickEnter, StateID::Menu);
    canEnter = false;
    if (enterBtn) enterBtn->onClick.AddListener([this] { ClickEnter(); });
}

void StartScreen::DoBeforeEntering() {
    if (GameControll::already1stLoad) {
        // This fires a transition from inside the entering hook and does not wait for the tap
        // guard.
        ClickEnter();
        return;
    }
    TrackEventPlugin::TrackEvent("page_view_start", "", "");
}

void StartScreen::Update() {
    if (!mCTR || mCTR->gameState != GameStateEnum::screen || canEnter) return;
    deltaTime += Time::deltaTime();
    // At 0.15 s a frame the guard opens on the second frame, at 0.30.
    if (deltaTime > kTapGuard) {
        canEnter = true;
        deltaTime = 0;
    }
}

void StartScreen::ClickEnter() {
    GameView* view = mCTR->view;
    if (GameControll::already1stLoad) {
        view->ScreenChange(false);
    } else {
        Updater* updater = Updater::Instance();
        // CheckUpdate stands first, so even a tap inside the guard time runs it.
        if ((updater && updater->CheckUpdate()) || !canEnter) return;
        TrackEventPlugin::TrackEvent("page_click_start", "", "");
        GameControll::already1stLoad = true;
        view->startScreen->SetEnabled(true);
        view->startLogo->SetEnabled(true);
    }
    enterBtn->interactable = false;
    mFsm->PerformTransition(Transition::clickEnter);
}
