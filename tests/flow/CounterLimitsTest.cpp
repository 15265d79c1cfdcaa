// Counters the game keeps (gold, cards, counts) stop at the int maximum
// instead of wrapping, in memory and in the store.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string_view>

#include "engine/core/Saturating.h"
#include "engine/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "flow/RunRules.h"
#include "rewards/FuncControl.h"
#include "rewards/SkinCatalog.h"

// The cases cover sums that pass either end, one that lands exactly on the maximum (INT_MAX - 5
// plus 5), one that stops just short of it, and ordinary sums that must not be clamped.
TEST(Saturating, AddsUpToTheIntRangesEnds) {
    struct Case {
        int a, b, sum;
    };
    const Case cases[] = {{INT_MAX, 5, INT_MAX},      {INT_MAX - 5, 5, INT_MAX}, {INT_MAX - 5, 4, INT_MAX - 1},
                          {INT_MIN, -1, INT_MIN},     {INT_MAX, -5, INT_MAX - 5}, {INT_MAX, INT_MAX, INT_MAX},
                          {INT_MIN, INT_MAX, -1},     {-3, 10, 7}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    // The gold kept on giving up goes through the same clamp, whichever of the two amounts is the
    // large one.
    EXPECT_EQ(RunRules::GiveUpGold(INT_MAX, 100), INT_MAX);
    EXPECT_EQ(RunRules::GiveUpGold(INT_MAX - 1, INT_MAX), INT_MAX);
}

// The cases run in order in one scene, so each add sets up what it needs, and the counter is put
// back to the maximum before each.
TEST_F(GameSceneTest, EveryCounterAtTheMaximumStaysThere) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop set and read a different field for each case.
        int GameDataBase::*counter;
        std::string_view key;  // "" for a counter of the run only
        std::function<void()> add;
        // The timed gifts come down to 8, the last entry of their cooldown table.
        int after = INT_MAX;  // a counter with a cap of its own stops there
    };
    const Case cases[] = {
        {"gold from the run's results", &GameDataBase::playerHaveGoldCoin, SaveKey::GoldCoin,
         [this] {
             StartRun();
             // A score and some coins give the results gold to add to a total that is already
             // full.
             data->currentScore = 3;
             data->goldCoin = 5;
             Die();
             Seconds(2);
             // The results' count-up ends on the held total.
             EXPECT_EQ(view->mainGoldCoinTxt->text, std::to_string(INT_MAX));
         }},
        {"gold from a gift", &GameDataBase::playerHaveGoldCoin, SaveKey::GoldCoin,
         [this] { ctr->AddPlayerGold(100); }},
        {"skin cards", &GameDataBase::skinItemNum, SaveKey::SkinNum,
         [this] { ctr->ChangeSkinItem(2); }},
        {"character cards", &GameDataBase::animalItemNum, SaveKey::AnimalNum,
         [this] { ctr->ChangeAnimalItem(3); }},
        {"the run's coins", &GameDataBase::goldCoin, "", [this] { ctr->AddGoldCoin(); }},
        {"character cards turned into skin cards", &GameDataBase::skinItemNum, SaveKey::SkinNum,
         [this] {
             // Stores a HasSkin key for each character skin, so the 7 cards below have nothing
             // left to unlock. They turn into skin cards, which are already at the maximum.
             for (int id : SkinCatalog::kAnimalSkin) app.settings().SetInt(SaveKey::HasSkin(id), 0);
             data->animalItemNum = 7;
             ctr->TurnStrandedAnimalCards();
             EXPECT_EQ(data->animalItemNum, 0);
         }},
        {"the day's timed gifts", &GameDataBase::todayDeadGiftIndex, SaveKey::TodayDeadGift,
         [this] { ctr->deadGiftFunc->OnClickBtn(); }, 8},
        {"the day's wheel spins", &GameDataBase::todayWheelBetInt, SaveKey::TodayWheel,
         [this] {
             data->todayFreeWheelInt = 0;
             ctr->wheelStore->OnClickBtn();
             Seconds(0.3);
         }},
    };
    for (const Case& c : cases) {
        data->*c.counter = INT_MAX;
        // Field and store start at the same value, so a wrapped or skipped write to either one
        // shows up.
        if (!c.key.empty()) app.settings().SetInt(c.key, INT_MAX);
        c.add();
        EXPECT_EQ(data->*c.counter, c.after) << c.name;
        if (!c.key.empty()) {
            EXPECT_EQ(app.settings().GetInt(c.key), c.after) << c.name;
        }
    }
}
