/*
 * Shows the game-over screen and decides between a revive card, the revive offer and the results.
 * Entering turns the play display into the results display, and DoBeforeLeaving turns it back, so
 * the two hooks must stay in step. A held card can carry the machine on to Play before the
 * entering hook has returned.
 */
#include "flow/states/OverState.h"

#include <string>

#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

void OverState::Awake() {
    stateID = StateID::Over;
    AddTransition(Transition::ClickStartGameButton, StateID::Play);
    AddTransition(Transition::ClickMainBtn, StateID::Menu);
}

void OverState::DoBeforeEntering() {
    GameView* view = mCTR->view;
    GameDataBase* data = mCTR->data;
    // The run's top bar (pause, the run's gold) makes no sense over the
    // results and sits under the global counter: it comes back on a revive.
    ShowRunBar(false);
    view->mainGoldCoinTxt->text = std::to_string(data->PlayerHaveGoldCoin());
    view->mainGoldCoinTxt->gameObject()->SetActive(true);
    view->overView->SetActive(true);
    view->floorTxt->color = Color::White();
    view->gameCanvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Cards go before the offer: with 2 held, one is spent, 1 remains and CheckAds is not called.
    if (data->playerReviveCard >= 1) {
        data->playerReviveCard -= 1;
        // Revives and fires ClickStartGameButton from inside this hook.
        mCTR->PlayerHaveReviveCard();
        // By now the nested transition has run DoBeforeLeaving, so the over view is already hidden
        // again.
        view->gameReviveIMG->SetEnabled(false);
    } else {
        CheckAds();
    }
}

// Asks GetAds once and passes the same answer to NoteMissedRevive and the panel choice, so the two
// cannot disagree.
void OverState::CheckAds() {
    GameView* view = mCTR->view;
    const bool offered = mCTR->GetAds();
    mCTR->NoteMissedRevive(offered);
    if (offered) {
        if (view->deadAdScore) view->deadAdScore->text = std::to_string(mCTR->data->currentScore);
        view->overPanel->SetActive(false);
        view->deadAdPanel->SetActive(true);
    } else {
        view->deadAdPanel->SetActive(false);
        view->overPanel->SetActive(true);
        // Clicked from code after the panels are switched, so the button's handlers run with the
        // results panel already on.
        view->giveUpGame->Click();
    }
}

// Either part of the bar may be absent from the view, so each is checked by itself.
void OverState::ShowRunBar(bool show) {
    GameView* view = mCTR->view;
    if (view->adPauseBtn) view->adPauseBtn->gameObject()->SetActive(show);
    if (view->gameGoldTran) view->gameGoldTran->SetActive(show);
}

void OverState::DoBeforeLeaving() {
    ShowRunBar(true);
    GameView* view = mCTR->view;
    view->floorTxt->color = deadTxtColor;
    view->gameCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    view->overView->SetActive(false);
    view->overPanel->SetActive(false);
}
