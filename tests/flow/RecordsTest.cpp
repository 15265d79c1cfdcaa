// Today's records, gold that never goes negative, and the count-up's pace.
#include <gtest/gtest.h>

#include "field/GameSceneFixture.h"
#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/RunRules.h"

namespace {

TEST_F(GameSceneTest, TodayRecordsTable) {
    const struct {
        int todayBest, score, expectBest;
    } cases[] = {{10, 4, 10}, {10, 10, 10}, {10, 11, 11}, {0, 0, 0}};
    for (auto c : cases) {
        data->todayBestScore = c.todayBest;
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
    ctr->AddPlayerGold(-50);
    EXPECT_EQ(data->playerHaveGoldCoin, 0);
    ASSERT_TRUE(app.settings().HasKey(SaveKey::GoldCoin));
    EXPECT_EQ(app.settings().GetInt(SaveKey::GoldCoin), 0);
    ctr->AddPlayerGold(100);
    EXPECT_EQ(app.settings().GetInt(SaveKey::GoldCoin), 100);
}

TEST(RunRules, CountUpPaceAndMarkRange) {
    EXPECT_DOUBLE_EQ(RunRules::CoinInterval(7), 1.0 / 7);
    EXPECT_DOUBLE_EQ(RunRules::CoinInterval(20), 1.0 / 20);
    EXPECT_DOUBLE_EQ(RunRules::CoinInterval(30), 1.0 / 15);
    EXPECT_TRUE(RunRules::MarkInRange(30, 21));
    EXPECT_FALSE(RunRules::MarkInRange(30, 20));
    EXPECT_FALSE(RunRules::MarkInRange(5, 5));
    EXPECT_TRUE(RunRules::MarkInRange(6, 0));
}

// Thirty coins take thirty waits of 1/15 s and stack six coins on the pile.
TEST_F(GameSceneTest, CountUpOf30Coins) {
    data->playerHaveGoldCoin = 5;
    StartRun();
    data->currentScore = 4;  // no bonus, no revive offer
    data->goldCoin = 30;
    Die();
    ASSERT_TRUE(view->overPanel->activeInHierarchy());
    EXPECT_EQ(StoredGold(), 35);
    // Each wait resumes on the first frame at or after its 1/15 s, so the
    // count-up takes at least 2 s and less than a frame more per coin.
    auto seconds = [&](double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) app.RunFrame(1.0 / 60);
    };
    seconds(1.0);
    EXPECT_GE(ctr->tempCoin, 12);
    EXPECT_LE(ctr->tempCoin, 15);
    seconds(0.95);
    EXPECT_LT(ctr->tempCoin, 30);
    seconds(0.6);
    EXPECT_EQ(ctr->tempCoin, 30);
    EXPECT_EQ(view->mainGoldCoinTxt->text, "35");
    EXPECT_EQ(view->deadGoldCoinTxt->text, "30");
    ASSERT_TRUE(view->deadGold->activeSelf());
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

}  // namespace
