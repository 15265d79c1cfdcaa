/*
 * Runs the main menu: it resets the score on entry, keeps the upper ropes hidden and the coin
 * total fresh each frame, and handles the back key's two-press quit. Leaving restores the ropes
 * and switches the music and panel over. The hooks use the controller link, so the state must be
 * registered before it is entered.
 */
#include "flow/states/MenuState.h"

#include <string>

#include "engine/platform/App.h"
#include "services/GameServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Line.h"
#include "field/LineGroup.h"
#include "services/TrackEventPlugin.h"

void MenuState::Awake() {
    stateID = StateID::Menu;
    AddTransition(Transition::ClickStartGameButton, StateID::Play);
}

void MenuState::DoBeforeEntering() {
    GameView* view = mCTR->view;
    GameDataBase* data = mCTR->data;
    // The pause screen sets the scale to 0, and the quit window below counts scaled time.
    Time::SetTimeScale(1);
    view->playerIdle->SetActive(false);
    data->currentScore = 0;
    view->menuBestScore->text = std::to_string(data->bestScore);
    if (GameControll::needRestartStatic) {
        // A run starts during this same start-up: nothing is shown.
        if (AudioManager* audio = AudioManager::Instance()) audio->ChangeMusic(true);
    } else {
        TrackEventPlugin::TrackEvent("page_view_home", "", "");
        view->MenuPanelChange(true);
    }
    mCTR->SkinAnimalItemTxt();
}

// Switches the sprites of ropes with id 1 and up, both halves of each; rope 0 is never touched.
// Without a rope group it returns early and ropesHidden keeps its value.
void MenuState::ShowUpperRopes(bool show) {
    LineGroup* lines = mCTR ? mCTR->lineGroupCtr : nullptr;
    if (!lines) return;
    for (auto& [id, line] : lines->lineDic) {
        if (id < 1) continue;
        for (Line* half : {line.get(), line ? line->anotherLine.get() : nullptr})
            if (half)
                if (auto* sr = half->gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(show);
    }
    ropesHidden = !show;
}

void MenuState::DoBeforeLeaving() {
    // Ropes hidden by the menu must be back before play, since no later frame of this state would
    // show them.
    if (ropesHidden) ShowUpperRopes(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->ChangeMusic(false);
    mCTR->view->MenuPanelChange(false);
}

void MenuState::Update() {
    if (!mCTR || mCTR->gameState != GameStateEnum::MENU) return;
    // Floors are laid after the menu opens: hidden here, every menu frame.
    if (mCTR->view->menuView->activeSelf()) ShowUpperRopes(false);
    GameView* view = mCTR->view;
    GameDataBase* data = mCTR->data;
    view->mainGoldCoinTxt->text = std::to_string(data->PlayerHaveGoldCoin());

    // While one of these panels is open, a back press neither shows the hint nor quits.
    bool panelOpen = view->skinPanel->activeInHierarchy() || view->settingPanel->activeInHierarchy() ||
                     view->giftFor7DayPanel->activeInHierarchy();
    if (Input::BackPressed() && !panelOpen) {
        if (needQuit) {
            if (mCTR->services) mCTR->services->app().Quit(0);
        } else {
            mCTR->AdswrongTip(words::kQuitTip.In(mCTR->CurrentIsCN()));
            needQuit = true;
        }
    }
    // The pressing frame counts too. At 0.25 s a frame the sum is 1.0 after four frames, which is
    // not above kQuitWindow; the fifth makes 1.25 and closes the window. The key is tested first,
    // so a press in that fifth frame still quits.
    if (needQuit) {
        quitDelta += Time::deltaTime();
        if (quitDelta > kQuitWindow) {
            needQuit = false;
            quitDelta = 0;
        }
    }
}
