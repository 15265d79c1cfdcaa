// Today's records, gold that never goes negative, and the count-up's pace.
#include <gtest/gtest.h>

#include "support/GameSceneFixture.h"
#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/RunRules.h"

namespace {

TEST_F(GameSceneTest, TodayRecordsTable) {
    // The last score is overwritten every time, even by a lower one, while the best changes only
    // when it is exceeded: 10 against 10 stays, 11 replaces it.
    const struct {
        int todayBest, score, expectBest;
    } cases[] = {{10, 4, 10}, {10, 10, 10}, {10, 11, 11}, {0, 0, 0}};
    for (auto c : cases) {
        data->todayBestScore = c.todayBest;
        // Live value and stored value start equal, so a change to only one of them shows up below.
        app.settings().SetInt(SaveKey::TodayBestScore, c.todayBest);
        data->currentScore = c.score;
        ctr->CheckBestToday();
        EXPECT_EQ(app.settings().GetInt(SaveKey::TodayLastScore), c.score);
        EXPECT_EQ(data->todayLastScore, c.score);
        EXPECT_EQ(app.settings().GetInt(SaveKey::TodayBestScore), c.expectBest);
        EXPECT_EQ(data->todayBestScore, c.expectBest);
    }
}

TEST_F(GameSceneTest, GoldNeverGoesBelowZero) {
    data->playerHaveGoldCoin = 30;
    // 30 - 50 would be -20; the balance stops at 0.
    ctr->AddPlayerGold(-50);
    EXPECT_EQ(data->playerHaveGoldCoin, 0);
    // Tells a stored zero from a key that was not written.
    ASSERT_TRUE(app.settings().HasKey(SaveKey::GoldCoin));
    EXPECT_EQ(app.settings().GetInt(SaveKey::GoldCoin), 0);
    // Gives 100 and not 80, so the overdraft is dropped rather than carried as a debt.
    ctr->AddPlayerGold(100);
    EXPECT_EQ(app.settings().GetInt(SaveKey::GoldCoin), 100);
}

TEST(RunRules, CountUpPaceAndMarkRange) {
    EXPECT_DOUBLE_EQ(RunRules::CoinInterval(7), 1.0 / 7);
    EXPECT_DOUBLE_EQ(RunRules::CoinInterval(20), 1.0 / 20);
    // Above 20 coins the whole count takes two seconds, so 30 coins come 2/30 = 1/15 s apart.
    EXPECT_DOUBLE_EQ(RunRules::CoinInterval(30), 1.0 / 15);
    const struct {
        double elapsed;
        // Coins due are the whole intervals elapsed, capped at the total. 1 s of 97 coins is 48.5
        // intervals, so 48; exactly one interval, 2/97 s, must already give 1. Zero or negative
        // counts give 0.
        int coins, due;
    } due[] = {{0, 97, 0}, {2.0 / 97, 97, 1}, {1, 97, 48}, {2, 97, 97}, {5, 97, 97}, {1, 0, 0}, {1, -3, 0}, {0.5, 7, 3}};
    for (auto c : due) EXPECT_EQ(RunRules::CoinsDue(c.elapsed, c.coins), c.due) << c.elapsed << " " << c.coins;
    // A gap of 9 is in range and a gap of 10 is not. Equal values of 5 are out although their gap
    // is 0, while 6 against 0 is in.
    EXPECT_TRUE(RunRules::MarkInRange(30, 21));
    EXPECT_FALSE(RunRules::MarkInRange(30, 20));
    EXPECT_FALSE(RunRules::MarkInRange(5, 5));
    EXPECT_TRUE(RunRules::MarkInRange(6, 0));
}

// Thirty coins are counted within two seconds and stack six coins on the pile.
TEST_F(GameSceneTest, CountUpOf30Coins) {
    data->playerHaveGoldCoin = 5;
    StartRun();
    data->currentScore = 4;  // no bonus, no revive offer
    data->goldCoin = 30;
    Die();
    ASSERT_TRUE(view->overPanel->activeInHierarchy());
    EXPECT_EQ(StoredGold(), 35);
    // Adding 0.5 rounds to the nearest whole frame, so a product a hair below 63 does not lose
    // one.
    auto seconds = [&](double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) app.RunFrame(1.0 / 60);
    };
    seconds(1.0);
    // At 15 coins a second about half are counted by now; the wide bounds leave room for the start
    // of the count.
    EXPECT_GT(ctr->tempCoin, 10);
    EXPECT_LT(ctr->tempCoin, 30);
    // 2.05 s in total, just past the two seconds.
    seconds(1.05);
    EXPECT_EQ(ctr->tempCoin, 30);
    EXPECT_EQ(view->mainGoldCoinTxt->text, "35");
    EXPECT_EQ(view->deadGoldCoinTxt->text, "30");
    ASSERT_TRUE(view->deadGold->activeSelf());
    // 30 / 5 = 6 coins lie on the pile; a seventh child must exist for the loop to prove that the
    // rest stay hidden.
    ASSERT_GE(view->deadGold->childCount(), 7u);
    for (size_t i = 0; i < view->deadGold->childCount(); ++i)
        EXPECT_EQ(view->deadGold->GetChild(i)->activeSelf(), i < 6) << i;
    std::string state = view->deadGold->GetComponent<Animator>()->currentState();
    EXPECT_TRUE(state == "1" || state == "2" || state == "3") << state;
    EXPECT_FALSE(ctr->checkOutDone);
    seconds(1.35);
    EXPECT_TRUE(ctr->checkOutDone);
    EXPECT_FALSE(view->deadGold->activeSelf());
}

// The count-up lasts one second for up to 20 coins and two for more, at any
// frame rate: from the first coin (one interval in) to the last it takes the
// rest of that time, within a frame, with several coins a frame when frames
// are longer than the interval.
struct CountUpCase {
    int coins;
    double fps;
};
// Found by googletest through the argument's namespace, so it must stay in the same namespace as
// CountUpCase.
void PrintTo(const CountUpCase& c, std::ostream* os) { *os << c.coins << " coins at " << c.fps << " fps"; }

class CountUpPace : public GameSceneTest, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(CountUpPace, TakesItsTimeAtAnyFrameRate) {
    const CountUpCase c = GetParam();
    const double dt = 1.0 / c.fps;
    StartRun();
    data->currentScore = 4;  // no bonus, no revive offer
    data->goldCoin = c.coins;
    ctr->OverGame();
    double t = 0, first = -1, last = -1;
    // Stops after 8 simulated seconds, so a count that stalls fails below instead of looping
    // forever.
    for (int i = 0; i < int(8 / dt) && last < 0; ++i) {
        app.RunFrame(dt);
        t += dt;
        // Both times are seen only at the end of a frame, which is why the comparison below allows
        // one frame of error.
        if (first < 0 && ctr->tempCoin > 0) first = t;
        if (ctr->tempCoin == c.coins) last = t;
    }
    ASSERT_GE(first, 0) << "the count-up never started";
    ASSERT_GE(last, 0) << "counted " << ctr->tempCoin << " of " << c.coins;
    double total = c.coins <= 20 ? 1 : 2;
    // For 97 coins the interval is 2/97 = 0.021 s, so 1.979 s are expected. At 24 fps a frame
    // lasts 0.042 s, so about two coins fall due in each.
    EXPECT_NEAR(last - first, total - RunRules::CoinInterval(c.coins), dt + 1e-9);
    EXPECT_EQ(view->deadGoldCoinTxt->text, std::to_string(c.coins));
}

INSTANTIATE_TEST_SUITE_P(Rates, CountUpPace,
                         ::testing::Values(CountUpCase{97, 60}, CountUpCase{97, 30}, CountUpCase{97, 24},
                                           CountUpCase{30, 50}, CountUpCase{7, 30}),
                         [](const ::testing::TestParamInfo<CountUpCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rate is cut to an int to avoid a decimal point, as in
                             // 97CoinsAt60fps.
                             return std::to_string(info.param.coins) + "CoinsAt" + std::to_string(int(info.param.fps)) +
                                    "fps";
                         });

}  // namespace
