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
    view->mainGoldCoinTxt->text = std::to_string(data->PlayerHaveGoldCoin());
    view->mainGoldCoinTxt->gameObject()->SetActive(true);
    view->overView->SetActive(true);
    mCTR->gameState = GameStateEnum::OVER;
    view->floorTxt->color = Color::White();
    view->gameCanvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    if (data->playerReviveCard >= 1) {
        data->playerReviveCard -= 1;
        // Revives and fires ClickStartGameButton from inside this hook.
        mCTR->PlayerHaveReviveCard();
        view->gameReviveIMG->SetEnabled(false);
    } else {
        CheckAds();
    }
}

void OverState::CheckAds() {
    GameView* view = mCTR->view;
    if (mCTR->GetAds()) {
        view->overPanel->SetActive(false);
        view->deadAdPanel->SetActive(true);
    } else {
        view->deadAdPanel->SetActive(false);
        view->overPanel->SetActive(true);
        view->giveUpGame->Click();
    }
}

void OverState::DoBeforeLeaving() {
    GameView* view = mCTR->view;
    view->floorTxt->color = deadTxtColor;
    view->gameCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    view->overView->SetActive(false);
    view->overPanel->SetActive(false);
}
