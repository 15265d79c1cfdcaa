#pragma once
#include <vector>

// What a new full floor gets from the spawner: nothing (poolIndex -1), one
// enemy of a pool entry, or a pair of it at fixed positions left and right.
struct EnemySpawnPick {
    int poolIndex = -1;
    bool pair = false;
    bool operator==(const EnemySpawnPick&) const = default;
};

// The spawner's choice by score band, apart from the scene: counts are the
// per-band counters of kinds placed (seven entries, one per pool index) and
// are updated as the rules say; uniform draws come from Random.
namespace EnemySpawnRules {
constexpr int kPoolSize = 7;
constexpr int kStandPoolIndex = 0;
constexpr int kRushPoolIndex = 3;
constexpr int kFlyPoolIndex = 4;
constexpr int kFollowPoolIndex = 5;
constexpr int kSeventhPoolIndex = 6;
// Half the distance between the two enemies of a pair.
constexpr float kStandPairX = 3.5f;
constexpr float kFlyPairX = 4;

// The first k in 0..5 whose counts[counts[k]] is at most 0 yields counts[k]
// (and raises that entry); otherwise a uniform draw in 0..limitIndex-1.
int CheckAiIndex(int limitIndex, std::vector<int>& counts);

// score: the run's score as the floor is built; roll: a uniform integer in
// 0..99.
EnemySpawnPick Choose(int score, int roll, std::vector<int>& counts);

// Pair offset for a pool entry.
inline float PairX(int poolIndex) { return poolIndex == kFlyPoolIndex ? kFlyPairX : kStandPairX; }
}  // namespace EnemySpawnRules
