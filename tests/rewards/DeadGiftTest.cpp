/*
 * Plays through the gift offered on the results panel after a death. The amounts and text formats
 * are checked as plain functions; the other tests run in the game scene, where SetUp starts a run
 * and dies. todayDeadGiftIndex decides the amount and the wait, and todayDeadGiftDate is the time
 * the wait counts from. A test moves the clock or rewrites these values, then runs a frame so that
 * the button and countdown catch up.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "rewards/DeadGift.h"

namespace {

TEST(DeadGiftRules, AmountsBySchedule) {
    const int expected[] = {10, 20, 30, 30, 50, 50, 100, 100, 100};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(DeadGift::GoldFor(i), expected[i]) << i;
}

TEST(DeadGiftRules, CountdownText) {
    // Seconds are rounded to the nearest whole, halves to the even one: 29.5 gives 30 but 28.5
    // gives 28. Fields are not padded, so 7507 = 2 * 3600 + 5 * 60 + 7 reads 2:5:7.
    struct Case {
        double left;
        const char* text;
    } cases[] = {{29.5, "0:0:30"}, {28.5, "0:0:28"}, {29.4, "0:0:29"}, {7507, "2:5:7"}, {10800, "3:0:0"}, {0.2, "0:0:0"}};
    for (const Case& c : cases) EXPECT_EQ(DeadGift::Countdown(c.left), c.text) << c.left;
    EXPECT_EQ(DeadGift::SecondsText(1767607200.6), "1767607201");
}

class DeadGiftTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        gift = dynamic_cast<DeadGift*>(ctr->deadGiftFunc);
        ASSERT_NE(gift, nullptr);
        StartRun();
        Die();
        Seconds(3);
        ASSERT_TRUE(view->overPanel->activeInHierarchy());
    }
    void Collect() {
        gift->funcBtn->onClick.Invoke();
        Frames(1);
    }
    DeadGift* gift = nullptr;
};

TEST_F(DeadGiftTest, FirstGiftAtOnceThenACountdown) {
    ASSERT_EQ(data->todayDeadGiftIndex, 0);
    EXPECT_TRUE(gift->funcBtn->interactable);
    const int gold = data->PlayerHaveGoldCoin();
    Collect();
    EXPECT_EQ(data->PlayerHaveGoldCoin(), gold + 10);
    EXPECT_EQ(data->todayDeadGiftIndex, 1);
    EXPECT_EQ(app.settings().GetInt(SaveKey::TodayDeadGift), 1);
    EXPECT_FALSE(gift->funcBtn->gameObject()->activeSelf());
    EXPECT_TRUE(gift->goldTip->activeSelf());
    EXPECT_EQ(gift->goldTip->FindChild("Text")->GetComponent<Text>()->text, "10");
    EXPECT_EQ(view->mainGoldCoinTxt->text, std::to_string(gold + 10));
    // The next gift waits 30 s: shown on the button once it is back.
    gift->funcBtn->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(gift->funcBtn->interactable);
    EXPECT_EQ(view->deadGiftTxt->text, "0:0:30");
    // 30 - 1.2 leaves about 28.8 s, which rounds to 29.
    Clock::Advance(1.2);
    Frames(1);
    EXPECT_EQ(view->deadGiftTxt->text, "0:0:29");
    // A wait that ends while shown turns into a button on the next frame.
    Clock::Advance(30);
    Frames(1);
    EXPECT_TRUE(gift->funcBtn->interactable);
    EXPECT_FALSE(view->deadGiftTxt->gameObject()->activeSelf());
    Collect();
    EXPECT_EQ(data->PlayerHaveGoldCoin(), gold + 10 + 20);
}

TEST_F(DeadGiftTest, FromTheNinthGiftEveryGiftPaysAHundredAndWaitsThreeHours) {
    data->todayDeadGiftIndex = 8;
    const int gold = data->PlayerHaveGoldCoin();
    // Puts the last gift exactly three hours back, the full wait at index 8, so the button is
    // ready.
    data->todayDeadGiftDate = Clock::Now() - 10800;
    Frames(1);
    ASSERT_TRUE(gift->funcBtn->interactable);
    Collect();
    EXPECT_EQ(data->PlayerHaveGoldCoin(), gold + 100);
    // The index stops at 8 instead of growing, which keeps the amount at 100 and the wait at 10800
    // s.
    EXPECT_EQ(data->todayDeadGiftIndex, 8);
    gift->funcBtn->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(view->deadGiftTxt->text, "3:0:0");
}

TEST_F(DeadGiftTest, ANewDateResetsTheDayAtTheNextResults) {
    data->todayDeadGiftIndex = 5;
    data->todayDeadGiftDate = Clock::Now();
    Clock::Advance(86400);
    // The reset happens on entering the results, so the test calls that step itself after moving
    // the clock one day on.
    gift->OnEnterFunc();
    EXPECT_EQ(data->todayDeadGiftIndex, 0);
    EXPECT_EQ(app.settings().GetString(SaveKey::Second), DeadGift::SecondsText(Clock::Now()));
    Frames(1);
    EXPECT_TRUE(gift->funcBtn->interactable);
}

}  // namespace
