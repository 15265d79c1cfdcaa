#pragma once
#include "engine/core/Saturating.h"

// The numbers of a run's end: revive prices, the give-up bonus, the record
// marks' range and the count-up's pace.
namespace RunRules {
// Gold revives allowed per run.
inline constexpr int kMaxGoldRevives = 3;
// A run and a record both need this many floors before marks or revives count.
inline constexpr int kMinScore = 6;
// A record's mark shows once the run is this close to it.
inline constexpr int kMarkRange = 9;

// 20, 40, 60 gold for the first, second and third gold revive.
inline int RevivePrice(int canUseAdsCount) { return 20 * canUseAdsCount + 20; }
// The run's gold plus one coin per five floors.
inline int GiveUpGold(int goldCoin, int score) { return SaturatingAdd(goldCoin < 0 ? 0 : goldCoin, score / 5); }
// Whether a record's mark comes into range at this score.
inline bool MarkInRange(int record, int score) { return record >= kMinScore && record - score <= kMarkRange; }
// Seconds between counted coins: about 1 s for up to 20 coins, 2 s beyond.
inline double CoinInterval(int coins) { return coins <= 20 ? 1.0 / coins : 2.0 / coins; }
// Coins counted once elapsed seconds of the count-up have passed: one per
// interval, all of them by the end (the small slack keeps a coin due at
// exactly a frame's end from slipping to the next frame).
inline int CoinsDue(double elapsed, int coins) {
    if (coins <= 0) return 0;
    double due = elapsed / CoinInterval(coins) + 1e-6;
    return due >= coins ? coins : int(due);
}
}  // namespace RunRules
