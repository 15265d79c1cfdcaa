/*
 * Picks what to spawn from the score band, a roll and the counters C of earlier picks. Up to a
 * band's threshold the roll leads to a free draw; above it, kinds are tried in a fixed order and
 * the first one under its limit is taken and counted. Plain uniform draws leave the counters
 * alone, so they do not use up those limits.
 */
#include "field/enemies/EnemySpawnRules.h"

#include "engine/core/Random.h"

namespace EnemySpawnRules {
namespace {

// A counter read as an index must name a pool entry; anything else (never
// seen in play) counts as not yet placed.
bool ValidIndex(int i) { return i >= 0 && i < kPoolSize; }

EnemySpawnPick One(int k) { return {k, false}; }
EnemySpawnPick Pair(int k) { return {k, true}; }
constexpr EnemySpawnPick kNone{};

EnemySpawnPick LowBand(int score, int roll, std::vector<int>& C) {
    if (roll <= 60) return One(score >= 13 ? CheckAiIndex(3, C) : Random::Range(0, 3));
    if (C[3] <= 0) {
        C[3] += 1;
        return One(kRushPoolIndex);
    }
    if (C[4] <= 0) {
        C[4] += 1;
        return One(kFlyPoolIndex);
    }
    if (C[6] > 0) return kNone;
    C[6] += 1;
    return One(kSeventhPoolIndex);
}

EnemySpawnPick MidBand(int roll, std::vector<int>& C) {
    if (roll <= 80) return One(Random::Range(0, 5));
    if (C[4] <= 1) {
        C[4] += 2;
        return Pair(kFlyPoolIndex);
    }
    if (C[6] < 2) {
        C[0] += 2;
        return Pair(kStandPoolIndex);
    }
    if (C[0] > 2) return kNone;
    C[0] += 2;
    return One(2);
}

EnemySpawnPick HighBand(int roll, std::vector<int>& C) {
    if (roll <= 90) return One(Random::Range(0, 6));
    if (C[0] <= 6) {
        C[0] += 2;
        return Pair(kStandPoolIndex);
    }
    if (C[4] <= 6) {
        // Two draws in three add one flyer, the third a pair, so a count of 6 can end at 7 or 8.
        if (Random::Range(0, 3) < 2) {
            C[4] += 1;
            return One(kFlyPoolIndex);
        }
        C[4] += 2;
        return Pair(kFlyPoolIndex);
    }
    if (C[3] <= 6) {
        C[3] += 1;
        return One(kRushPoolIndex);
    }
    if (C[5] <= 1) {
        C[5] += 1;
        return One(kFollowPoolIndex);
    }
    if (C[6] <= 3) {
        C[6] += 1;
        return One(kSeventhPoolIndex);
    }
    return kNone;
}

}  // namespace

int CheckAiIndex(int limitIndex, std::vector<int>& C) {
    for (int k = 0; k <= 5 && k < int(C.size()); ++k) {
        // The counter's value is itself the index tried. With all counters zero, the first call
        // reads C[0] = 0, raises C[0] to 1 and returns 0; the next reads C[0] = 1, finds C[1] at 0
        // and returns 1.
        int j = C[k];
        if (!ValidIndex(j) || j >= int(C.size())) continue;
        if (C[j] <= 0) {
            C[j] += 1;
            return j;
        }
    }
    return Random::Range(0, limitIndex);
}

EnemySpawnPick Choose(int score, int roll, std::vector<int>& C) {
    // The bands index C directly up to 6, so a short vector is padded with zeros first and its
    // existing counts are kept.
    if (C.size() < size_t(kPoolSize)) C.resize(kPoolSize, 0);
    if (score <= 15) return LowBand(score, roll, C);
    if (score <= 50) return MidBand(roll, C);
    if (score <= 100) return HighBand(roll, C);
    return One(Random::Range(0, 7));
}

}  // namespace EnemySpawnRules
