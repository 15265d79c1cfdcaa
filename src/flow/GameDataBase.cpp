/*
 * Loads the stored settings into the game's working fields, creating defaults for most absent
 * keys, and works out whether a new day has begun. CheckSaveData drives the load: it asks
 * CheckIsNewDate, which also stores today's date, and on a new day ApplyDailyReset zeroes the
 * daily values before the later reads pick them up. Changes go straight to the Settings passed in,
 * so fields and store move together. The stored date is not a field here; it travels through
 * dateHaveInt, which belongs to the caller.
 */
#include "flow/GameDataBase.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

std::string SaveKey::Gift(int day) { return "WhiskbotGift" + std::to_string(day); }
std::string SaveKey::HasSkin(int id) { return "WhiskbotHasSkin_" + std::to_string(id); }

// Corrects the field itself, so later direct reads of goldCoin see 0 too. The store is not
// written.
int GameDataBase::GoldCoin() {
    if (goldCoin < 0) goldCoin = 0;
    return goldCoin;
}

int GameDataBase::PlayerHaveGoldCoin() {
    if (playerHaveGoldCoin < 0) playerHaveGoldCoin = 0;
    return playerHaveGoldCoin;
}

void GameDataBase::StoreSeconds(Settings& store, std::string_view key, double seconds) {
    // Rounding to a whole number first keeps the text free of a decimal point: 12.6 is stored as
    // "13".
    store.SetString(key, std::to_string(std::llround(seconds)));
}

namespace {
// A stored date this many days after today came from a clock set wrong, not
// from a clock set back a little.
constexpr long long kWrongClockDays = 2;

bool FromAWrongClock(int stored, int today) {
    long long storedDays = 0, todayDays = 0;
    // Days are compared rather than the yyyyMMdd numbers, which jump at month ends: 20240301 minus
    // 20240229 is 72, yet one day apart. If today itself names no date, nothing can be judged and
    // the stored date stays.
    if (!Clock::DaysOf(today, todayDays)) return false;
    // A stored number that names no date cannot be kept either.
    return !Clock::DaysOf(stored, storedDays) || storedDays - todayDays > kWrongClockDays;
}
}  // namespace

bool GameDataBase::CheckIsNewDate(Settings& store, int dateNowInt, int& dateHaveInt) {
    if (store.HasKey(SaveKey::Date)) {
        dateHaveInt = store.GetInt(SaveKey::Date);
        // yyyyMMdd numbers sort in calendar order, so a plain comparison is enough here. An equal
        // date is the same day and writes nothing.
        if (dateHaveInt >= dateNowInt) {
            if (dateHaveInt > dateNowInt && FromAWrongClock(dateHaveInt, dateNowInt)) {
                // Kept, it would hold off every daily reset until that date.
                Log::Error("saved data: the stored date " + std::to_string(dateHaveInt) +
                           " is more than two days after today " + std::to_string(dateNowInt) +
                           ", so the clock was wrong; today is the stored date now");
                store.SetInt(SaveKey::Date, dateNowInt);
                dateHaveInt = dateNowInt;
            }
            return false;
        }
    }
    // Reached on the first start or when the stored date is earlier. Because today is stored at
    // once, a second call on the same day returns false, so the caller that receives true must do
    // the reset.
    store.SetInt(SaveKey::Date, dateNowInt);
    dateHaveInt = dateNowInt;
    return true;
}

void GameDataBase::CheckHaveKey(Settings& store, std::string_view keyName, int& dataNum) {
    if (store.HasKey(keyName)) {
        dataNum = store.GetInt(keyName);
        return;
    }
    // The field is overwritten as well, so an initial value set elsewhere does not survive an
    // absent key.
    dataNum = 0;
    store.SetInt(keyName, 0);
}

void GameDataBase::DeletGameSave(Settings& store) {
    store.DeleteAll();
    // Must follow DeleteAll, which would otherwise erase it. Fields already loaded keep their
    // values, as this only touches the store.
    store.SetInt(SaveKey::Cheat, 1);
}

void GameDataBase::ApplyDailyReset(Settings& store, double now) {
    // The assignment inside each call gives the field and the store the same value in one step.
    store.SetInt(SaveKey::TodayBestScore, todayBestScore = 0);
    store.SetInt(SaveKey::TodayLastScore, todayLastScore = 0);
    store.SetInt(SaveKey::TodayDeadGift, todayDeadGiftIndex = 0);
    // With the gift index back at 0 the wait is kDeadGiftCooldown[0], which is 0 seconds, counted
    // from now.
    todayDeadGiftDate = now;
    StoreSeconds(store, SaveKey::Second, now);
    store.SetInt(SaveKey::TodayWheel, todayWheelBetInt = 0);
    store.SetInt(SaveKey::TodayFreeWheel, todayFreeWheelInt = 0);
    isTakeGift = 0;
    store.SetInt(SaveKey::SevenDayGift, 0);
    // The value for "none" is 10, not 0, so this one cannot be cleared like the counters.
    todayx2Gift = kNoTodayx2Gift;
    store.SetInt(SaveKey::Todayx2Gift, kNoTodayx2Gift);
    store.SetInt(SaveKey::AddGoldADs, adxAddgoldCount = 0);
}

namespace {
// The stored start of the timed gift's wait; false when absent or not a number.
bool ReadSeconds(const Settings& store, std::string_view key, double& out) {
    if (!store.HasKey(key)) return false;
    std::string text = store.GetString(key);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves end at 'x' and is
    // rejected. Empty text would leave end on the terminator and needs its own test; "inf" and
    // "nan" parse but are not finite. On failure out stays untouched.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) {
        // Only a foreign writer could leave this; start the wait afresh.
        Log::Error("saved data: " + std::string(key) + " holds \"" + text + "\", not a number of seconds");
        return false;
    }
    out = v;
    return true;
}
}  // namespace

// The order matters: the daily reset is written before the reads that follow,
// so the fields always agree with the store afterwards.
void GameDataBase::CheckSaveData(Settings& store, double now, int dateNowInt, int& dateHaveInt) {
    if (store.HasKey(SaveKey::BestScore)) bestScore = store.GetInt(SaveKey::BestScore);

    for (int i = 0; i < kEnemyLevelCount; ++i) enemyLiveCountPerLv.push_back(0);
    for (int i = 0; i < int(kDeadGiftCooldown.size()); ++i) todayDeadGiftTimeFreezed[i] = kDeadGiftCooldown[i];

    // Sound defaults to on, so these two switches cannot use CheckHaveKey, which would create them
    // as 0.
    if (store.HasKey(SaveKey::Music)) {
        musicOnID = store.GetInt(SaveKey::Music);
    } else {
        musicOnID = 1;
        store.SetInt(SaveKey::Music, 1);
    }
    if (store.HasKey(SaveKey::Effect)) {
        effectOnID = store.GetInt(SaveKey::Effect);
    } else {
        effectOnID = 1;
        store.SetInt(SaveKey::Effect, 1);
    }

    if (CheckIsNewDate(store, dateNowInt, dateHaveInt)) {
        ApplyDailyReset(store, now);
    } else if (store.HasKey(SaveKey::SevenDayGift)) {
        isTakeGift = store.GetInt(SaveKey::SevenDayGift);
    }

    // After a daily reset this reads back the time just written, now rounded to whole seconds.
    if (!ReadSeconds(store, SaveKey::Second, todayDeadGiftDate)) {
        todayDeadGiftDate = now;
        StoreSeconds(store, SaveKey::Second, now);
    }

    CheckHaveKey(store, SaveKey::AddGoldADs, adxAddgoldCount);
    // An absent key reads as "none" and is not created.
    todayx2Gift = store.HasKey(SaveKey::Todayx2Gift) ? store.GetInt(SaveKey::Todayx2Gift) : kNoTodayx2Gift;

    CheckHaveKey(store, SaveKey::First, isFirstIn);
    CheckHaveKey(store, SaveKey::GoldCoin, playerHaveGoldCoin);
    CheckHaveKey(store, SaveKey::TodayWheel, todayWheelBetInt);
    CheckHaveKey(store, SaveKey::TodayFreeWheel, todayFreeWheelInt);
    CheckHaveKey(store, SaveKey::TodayLastScore, todayLastScore);
    CheckHaveKey(store, SaveKey::TodayBestScore, todayBestScore);
    CheckHaveKey(store, SaveKey::TodayDeadGift, todayDeadGiftIndex);
    CheckHaveKey(store, SaveKey::SkinNum, skinItemNum);
    CheckHaveKey(store, SaveKey::AnimalNum, animalItemNum);
    CheckHaveKey(store, SaveKey::SkinIDOnUSe, currentSkinIDOnUse);
    CheckHaveKey(store, SaveKey::OnWheel, wheeling);
}
