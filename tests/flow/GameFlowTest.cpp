/*
 * Boots the whole game scene headless and checks its state machine from the start screen through
 * menu, play, pause and game over. SetUp loads the scene for each test, and the tests then mix
 * button clicks with direct writes to the game data. Time moves only when Frames runs the app, so
 * a frame count is a duration: 30 frames are half a second. Checks read the state ID together with
 * the panels and texts that the state should have changed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameEntry.h"
#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "field/PlayerCtr.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/states/StartScreen.h"
#include "services/TrackEventPlugin.h"
#include "services/GameServices.h"

namespace {

// The real game scene in a headless app, driven frame by frame.
class GameFlowTest : public AppTest {
protected:
    void SetUp() override {
        // These statics outlive a scene, so a value left by an earlier test in the same process
        // would carry over. They are cleared before the load.
        GameControll::already1stLoad = false;
        GameControll::needRestartStatic = false;
        AppOptions o;
        o.seed = 3;
        o.language = "en";
        // A fatal failure inside StartApp only returns from StartApp; the macro makes SetUp stop
        // too.
        ASSERT_NO_FATAL_FAILURE(StartApp(o));
        services = std::make_unique<GameServices>(app);
        // SetUpGame takes the services by reference, so they must be built first.
        app.scene().Load(SetUpGame(app, *services));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0 / 60.0);
    }
    // Looked up on every call rather than cached, so the accessors built on it follow the current
    // instance.
    GameControll& ctr() { return *GameControll::Instance(); }
    GameView& view() { return *ctr().view; }
    StateID state() { return ctr().mFsm->CurrentStateID(); }
    // Passes the start screen and starts a run.
    void StartRun() {
        Frames(15);
        ctr().screenState->ClickEnter();
        view().playBtn->Click();
        Frames(1);
        ASSERT_EQ(state(), StateID::Play);
    }

    // As a member of the derived class this is destroyed before the members of AppTest.
    std::unique_ptr<GameServices> services;
};

TEST_F(GameFlowTest, EveryViewLookupResolves) {
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(view().MissingPaths().empty()) << view().MissingPaths().front();
    EXPECT_TRUE(ErrorsBesidesInertSdk().empty()) << ErrorsBesidesInertSdk().front();
    // Same path under different parents resolves under each.
    EXPECT_NE(view().pauseToRestart, view().restartBtn);
    EXPECT_NE(view().rankbtn, view().deadRankbtn);
    EXPECT_NE(view().skinProcess, view().animalProcess);
    EXPECT_EQ(view().cardAniPar, view().cardAniSpr2->gameObject()->parent());
}

TEST_F(GameFlowTest, StartScreenIsEnteredOnceWithoutLeaving) {
    EXPECT_EQ(state(), StateID::screen);
    EXPECT_EQ(ctr().gameState, GameStateEnum::screen);
    EXPECT_EQ(ctr().screenState, ctr().mFsm->CurrentState());
    int starts = 0;
    for (auto& e : TrackEventPlugin::EventNames()) starts += e == "page_view_start";
    EXPECT_GE(starts, 1);
    // Both stay disabled until the first tap, which the next test makes.
    EXPECT_FALSE(view().startScreen->enabled());
    EXPECT_FALSE(view().startLogo->enabled());
}

TEST_F(GameFlowTest, FirstTapEnablesTheExitAnimationsAndOpensTheMenu) {
    Frames(15);
    ctr().screenState->ClickEnter();
    EXPECT_EQ(state(), StateID::Menu);
    EXPECT_TRUE(GameControll::already1stLoad);
    EXPECT_TRUE(view().startScreen->enabled());
    EXPECT_TRUE(view().startLogo->enabled());
    EXPECT_FALSE(ctr().screenState->enterBtn->interactable);
    EXPECT_TRUE(view().menuView->activeSelf());
    EXPECT_TRUE(view().menuPanel->activeSelf());
}

TEST_F(GameFlowTest, TipClosesOneSecondAfterTheFirstShowing) {
    // 30 + 29 frames is 59, just under the second, and three more pass it. Had the second call
    // restarted the timer, the panel would stay open until about frame 90.
    ctr().AdswrongTip("one");
    Frames(30);
    ctr().AdswrongTip("two");  // the timer is not restarted
    EXPECT_EQ(view().gameObject()->FindChild("Canvas/AdsWrongPanel/Text")->GetComponent<Text>()->text, "two");
    Frames(29);
    EXPECT_TRUE(ctr().adsWrongPanel->activeSelf());
    Frames(3);
    EXPECT_FALSE(ctr().adsWrongPanel->activeSelf());
}

TEST_F(GameFlowTest, ManualPauseHoldsOffTheAutomaticPauseForOneSecondAfterResume) {
    StartRun();
    ctr().player->currentLineID = 2;
    ctr().data->currentScore = 2;
    view().adPauseBtn->Click();
    EXPECT_EQ(state(), StateID::ad);
    EXPECT_TRUE(ctr().bannerPause);
    Frames(30);  // time stands still: the guard is not released while paused
    ctr().PauseToPlay();
    EXPECT_EQ(state(), StateID::Play);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Half a second after the resume the guard still holds, so going to the background must leave
    // the run in Play.
    Frames(30);
    app.QueueBackground();
    Frames(1);
    app.QueueForeground();
    EXPECT_EQ(state(), StateID::Play) << "backgrounded within the guard";
    // 30 + 1 + 40 frames make 71 since the resume, past the guard's second, so the next background
    // event pauses.
    Frames(40);
    EXPECT_FALSE(ctr().bannerPause);
    app.QueueBackground();
    Frames(1);
    app.QueueForeground();
    Frames(1);
    EXPECT_EQ(state(), StateID::ad);
    EXPECT_TRUE(ctr().backToBG);
    EXPECT_FALSE(ctr().bannerPause) << "an automatic pause sets no guard";
}

TEST_F(GameFlowTest, BackgroundDoesNotPauseBeforeClimbingSinceTheLastRevive) {
    StartRun();
    ctr().player->currentLineID = 3;
    // With deadScore equal to the current line, nothing has been climbed since the revive, and the
    // automatic pause is withheld.
    ctr().player->deadScore = 3;
    ctr().data->currentScore = 3;
    app.QueueBackground();
    Frames(1);
    EXPECT_EQ(state(), StateID::Play);
}

TEST_F(GameFlowTest, GameOverWithAReviveCardGoesStraightBackToPlay) {
    StartRun();
    ctr().data->playerReviveCard = 2;
    // No frame runs between this call and the checks: the card is spent and the state is back in
    // Play within the one transition.
    ctr().mFsm->PerformTransition(Transition::GameOver);
    EXPECT_EQ(state(), StateID::Play);
    EXPECT_EQ(ctr().gameState, GameStateEnum::PLAY);
    EXPECT_EQ(ctr().data->playerReviveCard, 1);
    EXPECT_FALSE(view().gameReviveIMG->enabled());
    EXPECT_FALSE(view().overView->activeSelf());
    EXPECT_FLOAT_EQ(view().floorTxt->color.a, 1.0f);  // back to the play colour, opaque
}

TEST_F(GameFlowTest, GameOverWithoutOfferShowsTheResults) {
    StartRun();
    // A negative balance cannot buy a revive, and the gold text shows it as 0.
    ctr().data->playerHaveGoldCoin = -5;
    ctr().mFsm->PerformTransition(Transition::GameOver);
    EXPECT_EQ(state(), StateID::Over);
    EXPECT_EQ(ctr().gameState, GameStateEnum::OVER);
    EXPECT_TRUE(view().overView->activeSelf());
    EXPECT_TRUE(view().overPanel->activeSelf());
    EXPECT_FALSE(view().deadAdPanel->activeSelf());
    EXPECT_EQ(view().mainGoldCoinTxt->text, "0");
    EXPECT_TRUE(view().mainGoldCoinTxt->gameObject()->activeSelf());
}

TEST_F(GameFlowTest, MenuResetsScoreAndShowsGold) {
    Frames(15);
    // Written while the start screen is still up, so that entering the menu has a score to clear
    // and values to display.
    ctr().data->currentScore = 9;
    ctr().data->playerHaveGoldCoin = 42;
    ctr().data->bestScore = 17;
    ctr().screenState->ClickEnter();
    Frames(1);
    EXPECT_EQ(ctr().data->currentScore, 0);
    EXPECT_EQ(view().menuBestScore->text, "17");
    EXPECT_EQ(view().mainGoldCoinTxt->text, "42");
}

TEST_F(GameFlowTest, BeHeroTogglesTheHazardAndTheEffect) {
    GameObject* wudi = ctr().playerObject->FindChild("WuDi");
    ASSERT_NE(wudi, nullptr);
    // The hazard and the effect are opposites: the first call hides the hazard and shows the
    // effect, the second restores both.
    ctr().BeHero();
    EXPECT_TRUE(ctr().isHero);
    EXPECT_FALSE(ctr().bottomKillObject->activeSelf());
    EXPECT_TRUE(wudi->activeSelf());
    ctr().BeHero();
    EXPECT_TRUE(ctr().bottomKillObject->activeSelf());
    EXPECT_FALSE(wudi->activeSelf());
}

}  // namespace
