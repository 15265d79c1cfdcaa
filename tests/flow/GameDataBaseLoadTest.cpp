#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "flow/FlowDataFixture.h"
#include "flow/GameDataBase.h"

namespace {
using Store = std::map<std::string, std::string>;

// 2026-03-15 10:00:00.4 local.
const double kNow = Clock::FromFields({2026, 3, 15, 10, 0, 0}) + 0.4;
const int kToday = 20260315;
const std::string kNowText = std::to_string(std::llround(kNow));

// Text-valued keys; everything else is stored as an int.
bool IsTextKey(const std::string& k) { return k == "WhiskbotSecond" || k == "open_uid" || k == "uid"; }

Store With(Store base, const Store& changes, const std::vector<std::string>& removed = {}) {
    for (auto& [k, v] : changes) base[k] = v;
    for (auto& k : removed) base.erase(k);
    return base;
}

// A save written by yesterday's session.
const Store kYesterday = {
    {"WhisbotDate", "20260314"},        {"WhiskbotBestScore", "50"},     {"WhiskbotTodayBestScore", "30"},
    {"WhiskbotTodayLastScore", "12"},   {"WhiskbotGoldCoin", "500"},     {"WhiskbotFirst", "1"},
    {"WhiskbotMusic", "0"},             {"WhiskbotEffect", "0"},         {"WhiskbotSecond", "1773400000"},
    {"WhiskbotTodayDeadGift", "3"},     {"WhiskbotTodayWheel", "2"},     {"WhiskbotTodayFreeWheel", "1"},
    {"WhiskbotOnWheel", "1"},           {"Whiskbot7DayGift", "1"},       {"Whiskbot7DayGiftDate", "20260314"},
    {"WhiskbotTodayx2Gift", "4"},       {"WhiskbotAddGoldADs", "2"},     {"WhiskbotSkinNum", "5"},
    {"WhiskbotAnimalNum", "6"},         {"WhiskbotSkinIDOnUSe", "7"},    {"WhiskbotHasSkin_5", "1"},
    {"WhiskbotGift0", "0"},             {"WhiskbotCheat", "1"},          {"open_uid", "visitor-1"},
};

// What a new day does to a save (today's counters back to their starts).
const Store kDailyReset = {
    {"WhisbotDate", "20260315"},       {"WhiskbotTodayBestScore", "0"}, {"WhiskbotTodayLastScore", "0"},
    {"WhiskbotTodayDeadGift", "0"},    {"WhiskbotSecond", kNowText},    {"WhiskbotTodayWheel", "0"},
    {"WhiskbotTodayFreeWheel", "0"},   {"Whiskbot7DayGift", "0"},       {"WhiskbotTodayx2Gift", "10"},
    {"WhiskbotAddGoldADs", "0"},
};

// Keys that the first start ever leaves behind; "WhiskbotBestScore" is not one.
const Store kFirstStart = With(kDailyReset, {
    {"WhiskbotGoldCoin", "0"}, {"WhiskbotFirst", "0"}, {"WhiskbotMusic", "1"}, {"WhiskbotEffect", "1"},
    {"WhiskbotOnWheel", "0"}, {"WhiskbotSkinNum", "0"}, {"WhiskbotAnimalNum", "0"}, {"WhiskbotSkinIDOnUSe", "0"},
});

struct LoadCase {
    const char* name;
    Store before;
    Store after;  // the whole store after loading
    bool newDay;
    int dateHaveInt;
};

const LoadCase kCases[] = {
    {"FirstStartEmptyStore", {}, kFirstStart, true, kToday},
    {"SameDay", With(kYesterday, {{"WhisbotDate", "20260315"}}), With(kYesterday, {{"WhisbotDate", "20260315"}}),
     false, kToday},
    {"NextDay", kYesterday, With(kYesterday, kDailyReset), true, kToday},
    {"NextYear", With(kYesterday, {{"WhisbotDate", "20251231"}}), With(kYesterday, kDailyReset), true, kToday},
    {"ClockMovedBack", With(kYesterday, {{"WhisbotDate", "20260316"}}),
     With(kYesterday, {{"WhisbotDate", "20260316"}}), false, 20260316},
    // Same day with only the date stored: the "created with" keys appear,
    // the seven-day flag and marker stay absent, the timed gift's wait starts now.
    {"SameDayOnlyDateStored", {{"WhisbotDate", "20260315"}},
     With(kFirstStart, {}, {"Whiskbot7DayGift", "WhiskbotTodayx2Gift"}), false, kToday},
    // A date far ahead came from a wrong clock: today is stored, no reset.
    {"ClockWasWrong", With(kYesterday, {{"WhisbotDate", "21000101"}}),
     With(kYesterday, {{"WhisbotDate", "20260315"}}), false, kToday},
    // A missing date counts as a new day even when everything else is there.
    {"DateMissing", With(kYesterday, {}, {"WhisbotDate"}), With(kYesterday, kDailyReset), true, kToday},
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class GameDataBaseLoad : public StoreTest, public ::testing::WithParamInterface<LoadCase> {};

// Field <- key pairs that must agree with the store after any load.
struct Binding {
    const char* key;
    int GameDataBase::*field;
};
const Binding kBindings[] = {
    {"WhiskbotTodayBestScore", &GameDataBase::todayBestScore},
    {"WhiskbotTodayLastScore", &GameDataBase::todayLastScore},
    {"WhiskbotAddGoldADs", &GameDataBase::adxAddgoldCount},
    {"WhiskbotFirst", &GameDataBase::isFirstIn},
    {"WhiskbotGoldCoin", &GameDataBase::playerHaveGoldCoin},
    {"WhiskbotTodayDeadGift", &GameDataBase::todayDeadGiftIndex},
    {"WhiskbotSkinNum", &GameDataBase::skinItemNum},
    {"WhiskbotAnimalNum", &GameDataBase::animalItemNum},
    {"WhiskbotSkinIDOnUSe", &GameDataBase::currentSkinIDOnUse},
    {"WhiskbotTodayWheel", &GameDataBase::todayWheelBetInt},
    {"WhiskbotTodayFreeWheel", &GameDataBase::todayFreeWheelInt},
    {"WhiskbotMusic", &GameDataBase::musicOnID},
    {"WhiskbotEffect", &GameDataBase::effectOnID},
    {"WhiskbotOnWheel", &GameDataBase::wheeling},
};

TEST_P(GameDataBaseLoad, StoreAndFieldsAfterLoading) {
    const LoadCase& c = GetParam();
    for (auto& [k, v] : c.before) {
        if (IsTextKey(k))
            store.SetString(k, v);
        else
            store.SetInt(k, std::stoi(v));
    }
    GameDataBase data;
    // Scene values that only a stored key may replace.
    data.bestScore = 9;
    data.isTakeGift = 5;
    data.todayx2Gift = 3;
    int dateHaveInt = -1;

    data.CheckSaveData(store, kNow, kToday, dateHaveInt);

    EXPECT_EQ(StoreContents(store), c.after);
    EXPECT_EQ(dateHaveInt, c.dateHaveInt);
    for (const Binding& b : kBindings) EXPECT_EQ(std::to_string(data.*b.field), c.after.at(b.key)) << b.key;

    EXPECT_EQ(data.bestScore, c.after.count("WhiskbotBestScore") ? std::stoi(c.after.at("WhiskbotBestScore")) : 9);
    EXPECT_EQ(data.todayx2Gift,
              c.after.count("WhiskbotTodayx2Gift") ? std::stoi(c.after.at("WhiskbotTodayx2Gift")) : 10);
    EXPECT_EQ(data.isTakeGift, c.after.count("Whiskbot7DayGift") ? std::stoi(c.after.at("Whiskbot7DayGift")) : 5);
    // The wait start is the stored number, or now with its fraction when it was just created.
    bool createdNow = !c.newDay && !c.before.count("WhiskbotSecond");
    if (createdNow)
        EXPECT_DOUBLE_EQ(data.todayDeadGiftDate, kNow);
    else
        EXPECT_DOUBLE_EQ(data.todayDeadGiftDate, std::stod(c.after.at("WhiskbotSecond")));

    EXPECT_EQ(data.enemyLiveCountPerLv, std::vector<int>(7, 0));
    const std::map<int, int> cooldown{{0, 0},    {1, 30},   {2, 60},   {3, 300},  {4, 900},
                                      {5, 1800}, {6, 3600}, {7, 7200}, {8, 10800}};
    EXPECT_EQ(data.todayDeadGiftTimeFreezed, cooldown);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataBaseLoad, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using GameDataBaseStore = StoreTest;

// Each write is committed at once: another connection sees it without a close.
TEST_F(GameDataBaseStore, LoadIsVisibleToASecondReaderAtOnce) {
    GameDataBase data;
    int dateHaveInt = 0;
    data.CheckSaveData(store, kNow, kToday, dateHaveInt);
    Settings other;
    ASSERT_TRUE(other.Open(dir / "settings.db"));
    EXPECT_EQ(StoreContents(other), kFirstStart);
}

// A second load in the same day (a scene reload) resets nothing and keeps
// what the first session wrote since.
TEST_F(GameDataBaseStore, ReloadOnTheSameDayKeepsTodaysProgress) {
    int dateHaveInt = 0;
    GameDataBase first;
    first.CheckSaveData(store, kNow, kToday, dateHaveInt);
    store.SetInt("WhiskbotTodayBestScore", 41);
    store.SetInt("WhiskbotTodayWheel", 2);

    GameDataBase second;
    second.CheckSaveData(store, kNow + 600, kToday, dateHaveInt);
    EXPECT_EQ(second.todayBestScore, 41);
    EXPECT_EQ(second.todayWheelBetInt, 2);
    EXPECT_DOUBLE_EQ(second.todayDeadGiftDate, std::stod(kNowText));
}

TEST_F(GameDataBaseStore, BadWaitStartIsLoggedAndRestarted) {
    Log::SetEcho(false);
    Log::ClearCaptured();
    store.SetInt("WhisbotDate", kToday);
    store.SetString("WhiskbotSecond", "soon");
    GameDataBase data;
    int dateHaveInt = 0;
    data.CheckSaveData(store, kNow, kToday, dateHaveInt);
    Log::SetEcho(true);
    EXPECT_DOUBLE_EQ(data.todayDeadGiftDate, kNow);
    EXPECT_EQ(store.GetString("WhiskbotSecond"), kNowText);
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("WhiskbotSecond"), std::string::npos);
}
}  // namespace
