#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class Settings;

// Names of every stored key. The texts are fixed: changing one loses players'
// progress. "WhisbotDate" and "WhiskbotSkinIDOnUSe" are spelled as shipped.
namespace SaveKey {
inline constexpr std::string_view BestScore = "WhiskbotBestScore";
inline constexpr std::string_view TodayBestScore = "WhiskbotTodayBestScore";
inline constexpr std::string_view TodayLastScore = "WhiskbotTodayLastScore";
inline constexpr std::string_view GoldCoin = "WhiskbotGoldCoin";
inline constexpr std::string_view First = "WhiskbotFirst";
inline constexpr std::string_view Music = "WhiskbotMusic";
inline constexpr std::string_view Effect = "WhiskbotEffect";
inline constexpr std::string_view Date = "WhisbotDate";
inline constexpr std::string_view Second = "WhiskbotSecond";
inline constexpr std::string_view TodayDeadGift = "WhiskbotTodayDeadGift";
inline constexpr std::string_view TodayWheel = "WhiskbotTodayWheel";
inline constexpr std::string_view TodayFreeWheel = "WhiskbotTodayFreeWheel";
inline constexpr std::string_view OnWheel = "WhiskbotOnWheel";
inline constexpr std::string_view SevenDayGift = "Whiskbot7DayGift";
inline constexpr std::string_view SevenDayGiftDate = "Whiskbot7DayGiftDate";
inline constexpr std::string_view Todayx2Gift = "WhiskbotTodayx2Gift";
inline constexpr std::string_view AddGoldADs = "WhiskbotAddGoldADs";
inline constexpr std::string_view SkinNum = "WhiskbotSkinNum";
inline constexpr std::string_view AnimalNum = "WhiskbotAnimalNum";
inline constexpr std::string_view SkinIDOnUSe = "WhiskbotSkinIDOnUSe";
inline constexpr std::string_view Cheat = "WhiskbotCheat";
inline constexpr std::string_view OpenUid = "open_uid";
inline constexpr std::string_view Uid = "uid";
inline constexpr std::string_view TrackingReg = "TrackingReg";

// "WhiskbotGift" + day (0..6): that day of the seven-day gift was claimed.
std::string Gift(int day);
// "WhiskbotHasSkin_" + id (0..15): the skin is owned while the key exists.
std::string HasSkin(int id);
}  // namespace SaveKey

// Working copy of the stored settings plus the current run's counters. The
// scene sets the initial values; CheckSaveData fills the remembered ones.
class GameDataBase : public Component {
public:
    int currentScore = 0;
    int bestScore = 0;
    int canUseAdsCount = 0;
    int todayBestScore = 0;
    int todayLastScore = 0;
    int playerReviveCard = 0;
    int catCanNum = 0;
    int goldCoin = 0;
    int adxAddgoldCount = 0;
    int todayx2Gift = 10;
    int isFirstIn = 0;
    int playerHaveGoldCoin = 0;
    int get7dayGiftDate = 0;
    int isTakeGift = 0;
    int todayDeadGiftIndex = 0;
    double todayDeadGiftDate = 0;
    std::map<int, int> todayDeadGiftTimeFreezed;
    std::vector<int> enemyLiveCountPerLv;
    int skinItemNum = 0;
    int animalItemNum = 0;
    int currentSkinIDOnUse = 0;
    int todayWheelBetInt = 0;
    int todayFreeWheelInt = 0;
    int musicOnID = 1;
    int effectOnID = 1;
    int wheeling = 0;

    // Gold read through these never counts below 0: a negative field is
    // replaced by 0 first.
    int GoldCoin();
    void GoldCoin(int value) { goldCoin = value; }
    int PlayerHaveGoldCoin();

    // Seconds to wait before each timed gift, by gift index.
    static constexpr std::array<int, 9> kDeadGiftCooldown{0, 30, 60, 300, 900, 1800, 3600, 7200, 10800};
    static constexpr int kEnemyLevelCount = 7;
    static constexpr int kNoTodayx2Gift = 10;

    // Loads the store into the fields and applies the daily reset. now is the
    // local wall clock in seconds, dateNowInt today as yyyyMMdd; dateHaveInt
    // receives the stored date (the controller keeps it).
    void CheckSaveData(Settings& store, double now, int dateNowInt, int& dateHaveInt);

    // Clears the values that count per day, in the store and in the fields.
    void ApplyDailyReset(Settings& store, double now);

    // True exactly when today is later than the stored date; then stores today.
    // An earlier date (clock moved back) stores nothing, unless it lies more
    // than two days ahead: that clock was wrong, so today is stored (and
    // logged) without a reset.
    static bool CheckIsNewDate(Settings& store, int dateNowInt, int& dateHaveInt);
    // dataNum := the stored int; an absent key is created with 0.
    static void CheckHaveKey(Settings& store, std::string_view keyName, int& dataNum);
    // Erases every key and leaves only the debug-panel switch.
    static void DeletGameSave(Settings& store);
    // Times are stored as text in whole seconds.
    static void StoreSeconds(Settings& store, std::string_view key, double seconds);
};
