// Game over in the real scene: the revive offer and its prices, gold revives,
// revive cards, and giving up into the results with the score bonus.
#include <gtest/gtest.h>

#include "support/GameSceneFixture.h"
#include "engine/core/Clock.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/RunRules.h"

namespace {

// The price is 20 gold times one more than the revives already used. Giving up pays the coins,
// with a negative count taken as 0, plus one per five floors rounded down: 7 coins and 23 floors
// give 7 + 4 = 11, and -3 coins with 10 floors give 0 + 2 = 2.
TEST(RunRules, RevivePricesAndGiveUpGold) {
    EXPECT_EQ(RunRules::RevivePrice(0), 20);
    EXPECT_EQ(RunRules::RevivePrice(1), 40);
    EXPECT_EQ(RunRules::RevivePrice(2), 60);
    const struct {
        int gold, score, total;
    } cases[] = {{7, 23, 11}, {0, 4, 0}, {0, 5, 1}, {-3, 10, 2}, {12, 0, 12}};
    for (auto c : cases) EXPECT_EQ(RunRules::GiveUpGold(c.gold, c.score), c.total) << c.gold << " " << c.score;
}

TEST_F(GameSceneTest, OfferTable) {
    // An offer needs a best and a score of at least 6, fewer than three revives used, and gold
    // that covers the price. The price is set as soon as all but the gold condition hold, so 19
    // gold against 20 gives no offer but still a price of 20.
    const struct {
        int best, score, used, gold;
        bool offered;
        int price;
    } cases[] = {
        {6, 6, 0, 20, true, 20},   {6, 5, 0, 999, false, 0}, {5, 30, 0, 999, false, 0},
        {6, 6, 0, 19, false, 20},  {40, 12, 1, 40, true, 40}, {40, 12, 2, 59, false, 60},
        {40, 12, 3, 999, false, 0}, {40, 12, 0, -5, false, 20},
    };
    for (auto c : cases) {
        data->bestScore = c.best;
        data->currentScore = c.score;
        data->canUseAdsCount = c.used;
        data->playerHaveGoldCoin = c.gold;
        // Cleared so that a price left by the previous row cannot pass for this row's.
        ctr->needReviveMoney = 0;
        EXPECT_EQ(ctr->GetAds(), c.offered) << c.best << " " << c.score << " " << c.used << " " << c.gold;
        EXPECT_EQ(ctr->needReviveMoney, c.price);
        // Rows without a price skip the label, which may still show an earlier row's text.
        if (c.price) {
            EXPECT_EQ(view->needReviveGold->text, std::to_string(c.price));
        }
    }
}

// The results' note names the revive's price and the gold owned only when
// the gold alone kept a qualifying run from its offer.
TEST_F(GameSceneTest, TheResultsSayWhyNoReviveWasOfferedOnlyForWantOfGold) {
    const struct {
        int best, score, used, gold;
        const char* note;  // nullptr: hidden
    } cases[] = {
        {10, 10, 1, 25, "No revive: it costs 40 gold and you had 25."},
        {10, 10, 0, -5, "No revive: it costs 20 gold and you had 0."},
        {10, 10, 0, 20, nullptr},   // offered
        {10, 10, 3, 0, nullptr},    // no revive left, whatever the gold
        {5, 10, 0, 0, nullptr},     // the record is too low for an offer
        {10, 5, 0, 0, nullptr},     // so is the run
    };
    GameObject* note = view->overPanel->FindChild("ReviveNote");
    ASSERT_NE(note, nullptr);
    for (auto c : cases) {
        data->bestScore = c.best;
        data->currentScore = c.score;
        data->canUseAdsCount = c.used;
        data->playerHaveGoldCoin = c.gold;
        // GetAds decides on the offer and its answer goes straight into the note, so both judge
        // the same data. Gold of -5 is reported as 0.
        ctr->NoteMissedRevive(ctr->GetAds());
        EXPECT_EQ(note->activeSelf(), c.note != nullptr) << c.used << " " << c.gold;
        if (c.note) {
            EXPECT_EQ(note->GetComponent<Text>()->text, c.note);
        }
    }
}

TEST_F(GameSceneTest, ThreeGoldRevivesCost20_40_60ThenTheResults) {
    data->bestScore = 10;
    data->playerHaveGoldCoin = 200;
    StartRun();
    data->currentScore = 10;
    // 200 less 20, then 40, then 60.
    int expected[] = {180, 140, 80};
    for (int i = 0; i < 3; ++i) {
        Die();
        ASSERT_EQ(ctr->gameState, GameStateEnum::OVER) << i;
        ASSERT_TRUE(view->deadAdPanel->activeInHierarchy()) << i;
        EXPECT_EQ(view->needReviveGold->text, std::to_string(20 * (i + 1)));
        view->watchRewardAds->onClick.Invoke();
        EXPECT_EQ(ctr->gameState, GameStateEnum::PLAY) << i;
        EXPECT_EQ(data->playerHaveGoldCoin, expected[i]);
        // The payment must reach the settings as well as the live data.
        EXPECT_EQ(StoredGold(), expected[i]);
        EXPECT_EQ(data->canUseAdsCount, i + 1);
        EXPECT_EQ(player->state, PlayerState::idle);
        // The revive keeps the score at which the run ended, the mark that the automatic pause
        // compares against.
        EXPECT_EQ(player->deadScore, 10);
        Frames(5);
    }
    // Three revives are used up, so the fourth death goes to the results although 80 gold are
    // left.
    Die();
    EXPECT_FALSE(view->deadAdPanel->activeInHierarchy());
    EXPECT_TRUE(view->overPanel->activeInHierarchy());
    // 80 + the run's bonus of 10 / 5.
    EXPECT_EQ(StoredGold(), 82);
}

TEST_F(GameSceneTest, ATapOnTheOfferWithoutTheGoldDoesNothing) {
    data->bestScore = 10;
    data->playerHaveGoldCoin = 20;
    StartRun();
    data->currentScore = 10;
    Die();
    ASSERT_TRUE(view->deadAdPanel->activeInHierarchy());
    // The offer was made with exactly enough gold. Taking one coin away while the panel is open
    // shows that the tap checks the balance again instead of relying on the offer.
    data->playerHaveGoldCoin = 19;
    view->watchRewardAds->onClick.Invoke();
    EXPECT_EQ(ctr->gameState, GameStateEnum::OVER);
    EXPECT_TRUE(view->deadAdPanel->activeInHierarchy());
    EXPECT_EQ(data->canUseAdsCount, 0);
}

TEST_F(GameSceneTest, RevivesCardsFirstThenOffersGold) {
    data->bestScore = 10;
    data->playerHaveGoldCoin = 50;
    data->playerReviveCard = 2;
    StartRun();
    data->currentScore = 10;
    // A card revives within Die itself, with no panel and no tap. Only the third death, with no
    // cards left, reaches the gold offer, which 50 gold can pay.
    for (int left : {1, 0}) {
        Die();
        EXPECT_EQ(ctr->gameState, GameStateEnum::PLAY);
        EXPECT_EQ(data->playerReviveCard, left);
        EXPECT_EQ(data->canUseAdsCount, 0) << "cards do not count toward the three";
        EXPECT_EQ(player->state, PlayerState::idle);
        Frames(5);
    }
    Die();
    EXPECT_EQ(ctr->gameState, GameStateEnum::OVER);
    EXPECT_TRUE(view->deadAdPanel->activeInHierarchy());
}

TEST_F(GameSceneTest, AFiveFloorRunNeverOffersARevive) {
    // Best and gold both qualify, so the score of 5, one below the limit, is the sole reason for
    // the refusal.
    data->bestScore = 50;
    data->playerHaveGoldCoin = 999;
    StartRun();
    data->currentScore = 5;
    Die();
    EXPECT_FALSE(view->deadAdPanel->activeInHierarchy());
    EXPECT_TRUE(view->overPanel->activeInHierarchy());
}

TEST_F(GameSceneTest, GivingUp23FloorsWith7CoinsAdds11AndCountsUp) {
    data->bestScore = 30;
    data->playerHaveGoldCoin = 100;
    StartRun();
    data->currentScore = 23;
    // 7 coins plus 23 / 5 = 4 for the floors make 11, and the 100 gold owned become 111.
    data->goldCoin = 7;
    Die();
    // The revive is offered (20 of 100 gold); the player declines.
    ASSERT_TRUE(view->deadAdPanel->activeInHierarchy());
    view->giveUpGame->onClick.Invoke();
    ASSERT_TRUE(view->overPanel->activeInHierarchy());
    EXPECT_FALSE(view->deadAdPanel->activeInHierarchy());
    // The full sum is stored at once; the count-up that follows only changes what is displayed.
    EXPECT_EQ(StoredGold(), 111);
    EXPECT_EQ(data->goldCoin, 11);
    EXPECT_EQ(view->currentScore->text, "23");
    EXPECT_TRUE(view->bestBanner->activeSelf());
    EXPECT_FALSE(view->currentBestBanner->activeSelf());
    EXPECT_EQ(view->bestScore->text, "30");
    EXPECT_EQ(app.settings().GetInt(SaveKey::TodayLastScore), 23);
    EXPECT_FALSE(ctr->checkOutDone);
    // Eleven coins, 1/11 s apart: the display counts from 100 to 111.
    EXPECT_EQ(view->mainGoldCoinTxt->text, "100");
    // Halfway through the one-second count the text must lie strictly between the two ends; the
    // exact coin depends on frame timing.
    Seconds(0.5);
    int mid = std::stoi(view->mainGoldCoinTxt->text);
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 111);
    // 1.1 s in total, just past the end of the count.
    Seconds(0.6);
    EXPECT_EQ(view->mainGoldCoinTxt->text, "111");
    EXPECT_EQ(view->deadGoldCoinTxt->text, "11");
    ASSERT_TRUE(view->deadGold->activeSelf());
    // 11 / 5: the first two coins of the pile.
    for (size_t i = 0; i < view->deadGold->childCount(); ++i)
        EXPECT_EQ(view->deadGold->GetChild(i)->activeSelf(), i < 2) << i;
    // The pile stays up for a while after the last coin; checkOutDone turns true only once that is
    // over, here by 2.5 s.
    Seconds(1.4);
    EXPECT_TRUE(ctr->checkOutDone);
    EXPECT_FALSE(view->deadGold->activeSelf());
}

// Gives up a run of 12 floors against the given best.
class BestTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(BestTest, OnlyBeatingTheBestShowsTheBannerAndStoresIt) {
    int best = GetParam();
    data->bestScore = best;
    // The live data and the store are both set, since both are compared after the run.
    app.settings().SetInt(SaveKey::BestScore, best);
    StartRun();
    data->currentScore = 12;
    Die();
    // Equalling the best does not count as beating it: 12 against 12 keeps the old banner.
    bool beaten = best < 12;
    EXPECT_EQ(view->currentBestBanner->activeSelf(), beaten);
    EXPECT_EQ(view->bestBanner->activeSelf(), !beaten);
    EXPECT_EQ(app.settings().GetInt(SaveKey::BestScore), beaten ? 12 : best);
    EXPECT_EQ(data->bestScore, beaten ? 12 : best);
}
// One below, equal to and one above the run's 12 floors.
INSTANTIATE_TEST_SUITE_P(Records, BestTest, ::testing::Values(11, 12, 13));

// The results store a run's score for the day on which the run ended: a run
// that crosses midnight first resets the day, and the next load keeps it.
TEST_F(GameSceneTest, AResultCountsForTheDayTheRunEndedOn) {
    struct Case {
        const char* name;
        double runSeconds;  // the run starts at 23:59:45; dying takes 1.6 s more
        int todayBest, todayWheel, date;
    };
    // 5 + 1.6 s after 23:59:45 is 23:59:51.6, the same day, so the best of 30 stands and the wheel
    // count stays 2. 20 + 1.6 s is 00:00:06.6 on the 16th: the day's values reset first, so 12
    // becomes the new best and the wheel count is 0.
    const Case cases[] = {
        {"ends before midnight", 5, 30, 2, 20260315},
        {"crosses midnight", 20, 12, 0, 20260316},
    };
    for (const Case& c : cases) {
        Settings& store = app.settings();
        Clock::Set(Clock::FromFields({2026, 3, 15, 23, 59, 45}));
        store.SetInt(SaveKey::Date, 20260315);
        // The inner assignment sets the live value and passes the same number to the store, so the
        // two start equal.
        store.SetInt(SaveKey::TodayBestScore, data->todayBestScore = 30);
        store.SetInt(SaveKey::TodayLastScore, data->todayLastScore = 20);
        store.SetInt(SaveKey::TodayWheel, data->todayWheelBetInt = 2);
        StartRun();
        data->currentScore = 12;
        Clock::Advance(c.runSeconds);
        Die();
        ASSERT_TRUE(view->overPanel->activeInHierarchy()) << c.name;
        EXPECT_EQ(data->todayBestScore, c.todayBest) << c.name;
        EXPECT_EQ(data->todayLastScore, 12) << c.name;
        EXPECT_EQ(store.GetInt(SaveKey::TodayBestScore), c.todayBest) << c.name;
        EXPECT_EQ(store.GetInt(SaveKey::TodayLastScore), 12) << c.name;
        EXPECT_EQ(store.GetInt(SaveKey::TodayWheel), c.todayWheel) << c.name;
        EXPECT_EQ(store.GetInt(SaveKey::Date), c.date) << c.name;
        // The menu reloads the scene; the day's records stand.
        view->backToMainBtn->onClick.Invoke();
        Frames(2);
        // The reload replaces the scene, so the pointers taken from the old one are fetched again
        // before they are read and before the next row uses them.
        ctr = GameControll::Instance();
        ASSERT_NE(ctr, nullptr);
        data = ctr->data;
        view = ctr->view;
        EXPECT_EQ(data->todayBestScore, c.todayBest) << c.name;
        EXPECT_EQ(data->todayLastScore, 12) << c.name;
        EXPECT_EQ(data->todayWheelBetInt, c.todayWheel) << c.name;
    }
}

TEST_F(GameSceneTest, RestartFromTheResultsStartsARunWithNoRevivesUsed) {
    data->bestScore = 10;
    data->playerHaveGoldCoin = 100;
    StartRun();
    data->currentScore = 10;
    Die();
    view->watchRewardAds->onClick.Invoke();
    Frames(2);
    // The first death used a gold revive. A score of 3 is too low for another offer, so this death
    // leads directly to the results with one revive on the count.
    data->currentScore = 3;
    Die();
    ASSERT_TRUE(view->overPanel->activeInHierarchy());
    view->restartBtn->onClick.Invoke();
    Frames(2);
    // Checked through the new instance, because the fixture's pointers were taken before the
    // restart.
    GameControll* fresh = GameControll::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameState, GameStateEnum::PLAY);
    EXPECT_EQ(fresh->data->canUseAdsCount, 0);
    EXPECT_EQ(fresh->data->currentScore, 0);
}

}  // namespace
