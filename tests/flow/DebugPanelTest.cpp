// The hidden debug panel's switch and buttons, and the frame-rate component.
#include <gtest/gtest.h>

#include "support/GameSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "flow/FPSController.h"

namespace {

// Switching on takes more than 15 taps and switching off more than 10, so the 16th and then the
// 11th tap act. The count returns to 0 in between, or the taps that unlocked the panel would count
// towards locking it.
TEST_F(GameSceneTest, CreditTapsSwitchThePanelOnAndOffByTheirCounts) {
    Settings& store = app.settings();
    for (int i = 0; i < 15; ++i) view->creditBtn->onClick.Invoke();
    EXPECT_FALSE(store.HasKey(SaveKey::Cheat)) << "15 taps are not above the unlock count";
    view->creditBtn->onClick.Invoke();
    ASSERT_TRUE(store.HasKey(SaveKey::Cheat));
    EXPECT_EQ(store.GetInt(SaveKey::Cheat), 1);
    EXPECT_EQ(ctr->clickCreditCount, 0);
    EXPECT_FALSE(view->cheatPanel->activeSelf()) << "shown only from the next load";
    for (int i = 0; i < 10; ++i) view->creditBtn->onClick.Invoke();
    EXPECT_TRUE(store.HasKey(SaveKey::Cheat));
    view->creditBtn->onClick.Invoke();
    EXPECT_FALSE(store.HasKey(SaveKey::Cheat));
}

TEST_F(GameSceneTest, ThePanelShowsAfterAReloadAndSurvivesErasingTheSave) {
    app.settings().SetInt(SaveKey::Cheat, 1);
    ctr->ResetGame(false);
    Frames(2);
    // The reload replaces the scene, so the fixture's pointers must be fetched again before use.
    ctr = GameControll::Instance();
    view = ctr->view;
    data = ctr->data;
    EXPECT_TRUE(view->cheatPanel->activeSelf());
    app.settings().SetInt(SaveKey::BestScore, 40);
    view->deletScore->onClick.Invoke();
    EXPECT_FALSE(app.settings().HasKey(SaveKey::BestScore));
    // Erasing the save spares the panel's own key, so the panel is not lost with the scores.
    EXPECT_TRUE(app.settings().HasKey(SaveKey::Cheat));
}

TEST_F(GameSceneTest, CheatButtons) {
    data->playerHaveGoldCoin = 10;
    view->addAnimalItem->onClick.Invoke();
    view->addSkinItem->onClick.Invoke();
    // The two presses add 200 between them to the starting 10.
    EXPECT_EQ(StoredGold(), 210);
    data->currentScore = 3;
    view->add20Score->onClick.Invoke();
    view->remove10Score->onClick.Invoke();
    // 3 + 20 - 10 = 13.
    EXPECT_EQ(data->currentScore, 13);
    view->addSkinID->SetText("7");
    view->sureSkinNum->onClick.Invoke();
    // The typed number becomes the end of the stored key.
    EXPECT_TRUE(app.settings().HasKey("WhiskbotHasSkin_7"));
    bool hero = ctr->isHero;
    view->wudi->onClick.Invoke();
    EXPECT_NE(ctr->isHero, hero);
}

TEST(FPSController, MeasuresOncePerIntervalAndLabelsWithTwoDecimals) {
    FPSController fps;
    // 30 frames in the first 1.5 s: the rate is read once the second has passed.
    for (int i = 1; i <= 30; ++i) fps.CountFrame(0.05 * i);
    // Frames come every 0.05 s. The 20th falls at 1.0 s, which is not yet past the interval, so
    // the rate is taken at the 21st: 21 / 1.05 = 20. The last nine frames cover only 0.45 s and
    // leave it unchanged.
    EXPECT_NEAR(fps.fps(), 21 / 1.05, 1e-3);
    EXPECT_EQ(fps.Label(), "FPS:20.00");
}
}  // namespace

// Play runs at the target rate; the menu, and play while time stands still,
// only at the ambient rate until touched.
TEST_F(GameSceneTest, OnlyARunningPlayNeedsTheFullFrameRate) {
    EXPECT_EQ(Time::ambientFrameRate(), FPSController::kAmbientFps) << "the menu";
    StartRun();
    // The rate is chosen during a frame, so one has to run after each change before it can be
    // read.
    Frames(1);
    // 0 means that no ambient limit is set.
    EXPECT_EQ(Time::ambientFrameRate(), 0) << "play";
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(Time::ambientFrameRate(), FPSController::kAmbientFps) << "paused";
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(Time::ambientFrameRate(), 0);
}
