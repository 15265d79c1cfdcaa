/*
 * Checks how the spawn chooser turns a score, a roll and seven per-entry counters into a pick.
 * Most cases are table rows that hold the counters before and after, and each works on its own
 * copy so that no row affects the next. The last two tests instead carry one vector through
 * several calls, because there each pick depends on what the earlier ones placed. Tests that can
 * reach a uniform draw seed Random first, so that a failure repeats.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "field/enemies/EnemySpawnRules.h"

namespace {

using C7 = std::vector<int>;

struct CheckCase {
    C7 before;
    int expected;  // -1: a uniform draw, counters unchanged
    C7 after;
};

TEST(SpawnRules, CheckAiIndexPicksTheFirstEntryNamedByACounterNotYetPlaced) {
    // A counter's value is itself read as an entry number. In the first row C[0] = 0 names entry
    // 0, whose count is 0, so entry 0 is taken and its count becomes 1. The last row returns 6
    // although the argument is 3, so that argument limits the draw but not a named entry.
    const CheckCase cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, 0, {1, 0, 0, 0, 0, 0, 0}},
        // C[0] = 1 names entry 1, still 0: entry 1 wins.
        {{1, 0, 0, 0, 0, 0, 0}, 1, {1, 1, 0, 0, 0, 0, 0}},
        // Every k names a placed entry: no counter moves.
        {{1, 1, 1, 1, 1, 1, 0}, -1, {1, 1, 1, 1, 1, 1, 0}},
        // C[0] and C[1] name entry 1, placed; C[2] = 6 names entry 6, not placed.
        {{1, 1, 6, 0, 0, 0, 0}, 6, {1, 1, 6, 0, 0, 0, 1}},
    };
    for (const CheckCase& c : cases) {
        C7 counts = c.before;
        // Seeding inside the loop keeps a row's draw independent of the rows before it.
        Random::Seed(3);
        int got = EnemySpawnRules::CheckAiIndex(3, counts);
        if (c.expected < 0) {
            EXPECT_GE(got, 0);
            EXPECT_LT(got, 3);
        } else {
            EXPECT_EQ(got, c.expected);
        }
        EXPECT_EQ(counts, c.after);
    }
}

struct ChooseCase {
    int score, roll;
    C7 before;
    EnemySpawnPick pick;
    C7 after;
};

TEST(SpawnRules, SpecialBranchesFollowTheBandCounters) {
    const EnemySpawnPick none{};
    // Rolls 61, 81 and 91 sit just above the ordinary rolls 60, 80 and 90 used in the uniform
    // test, which pins each threshold from both sides. A pair adds 2 to its counter. The big one
    // returns entry 2 but moves C[0], from 2 to 4, and leaves C[2] at 0.
    const ChooseCase cases[] = {
        // Band up to 15: rush, then flyer, then the seventh kind once.
        {5, 61, {0, 0, 0, 0, 0, 0, 0}, {3, false}, {0, 0, 0, 1, 0, 0, 0}},
        {15, 99, {0, 0, 0, 1, 0, 0, 0}, {4, false}, {0, 0, 0, 1, 1, 0, 0}},
        {5, 70, {0, 0, 0, 1, 1, 0, 0}, {6, false}, {0, 0, 0, 1, 1, 0, 1}},
        {5, 70, {0, 0, 0, 1, 1, 0, 1}, none, {0, 0, 0, 1, 1, 0, 1}},
        // Band 16-50: flying pair, standing pairs while C[6] < 2, then a big one.
        {16, 81, {0, 0, 0, 0, 0, 0, 0}, {4, true}, {0, 0, 0, 0, 2, 0, 0}},
        {30, 81, {0, 0, 0, 0, 2, 0, 0}, {0, true}, {2, 0, 0, 0, 2, 0, 0}},
        {50, 90, {2, 0, 0, 0, 2, 0, 2}, {2, false}, {4, 0, 0, 0, 2, 0, 2}},
        {30, 81, {3, 0, 0, 0, 2, 0, 2}, none, {3, 0, 0, 0, 2, 0, 2}},
        // Band 51-100: standing pairs, flyers, rush, follower, seventh, none.
        {51, 91, {0, 0, 0, 0, 0, 0, 0}, {0, true}, {2, 0, 0, 0, 0, 0, 0}},
        {100, 91, {7, 0, 0, 7, 7, 0, 0}, {5, false}, {7, 0, 0, 7, 7, 1, 0}},
        {60, 99, {7, 0, 0, 6, 7, 0, 0}, {3, false}, {7, 0, 0, 7, 7, 0, 0}},
        {60, 99, {7, 0, 0, 7, 7, 2, 3}, {6, false}, {7, 0, 0, 7, 7, 2, 4}},
        {60, 99, {7, 0, 0, 7, 7, 2, 4}, none, {7, 0, 0, 7, 7, 2, 4}},
    };
    for (const ChooseCase& c : cases) {
        C7 counts = c.before;
        EnemySpawnPick got = EnemySpawnRules::Choose(c.score, c.roll, counts);
        EXPECT_EQ(got, c.pick) << "score " << c.score << " roll " << c.roll;
        EXPECT_EQ(counts, c.after) << "score " << c.score << " roll " << c.roll;
    }
}

struct UniformCase {
    int score, roll;
    std::set<int> entries;
};

TEST(SpawnRules, OrdinaryRollsDrawEveryEntryOfTheBandAndNoOther) {
    const UniformCase cases[] = {
        {0, 0, {0, 1, 2}},         {12, 60, {0, 1, 2}},          {16, 80, {0, 1, 2, 3, 4}},
        {51, 90, {0, 1, 2, 3, 4, 5}}, {101, 99, {0, 1, 2, 3, 4, 5, 6}},
    };
    Random::Seed(11);
    for (const UniformCase& c : cases) {
        std::set<int> seen;
        // With seven entries, the chance that 400 uniform draws miss one is about 7 * (6/7)^400,
        // so a missing entry points to the rules and not to luck.
        for (int i = 0; i < 400; ++i) {
            C7 counts(7, 0);
            EnemySpawnPick got = EnemySpawnRules::Choose(c.score, c.roll, counts);
            EXPECT_FALSE(got.pair);
            seen.insert(got.poolIndex);
            EXPECT_EQ(counts, C7(7, 0)) << "ordinary draws move no counter";
        }
        EXPECT_EQ(seen, c.entries) << "score " << c.score;
    }
}

TEST(SpawnRules, LateLowBandPicksTheLeastPlacedThenFallsBackToADraw) {
    C7 counts(7, 0);
    // Score 13-15: the first ordinary floor takes entry 0, the next entry 1.
    EXPECT_EQ(EnemySpawnRules::Choose(13, 10, counts), (EnemySpawnPick{0, false}));
    // C[0] is now 1 and names entry 1, whose count is still 0, as in the second CheckAiIndex row.
    EXPECT_EQ(EnemySpawnRules::Choose(14, 10, counts), (EnemySpawnPick{1, false}));
    EXPECT_EQ(counts, (C7{1, 1, 0, 0, 0, 0, 0}));
}

TEST(SpawnRules, AtSixtyStandingPairsUntilFourThenFlyersUntilPastSix) {
    Random::Seed(5);
    C7 counts(7, 0);
    // Each pair adds 2, so the four calls see C[0] at 0, 2, 4 and 6 and leave it at 8.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(EnemySpawnRules::Choose(60, 95, counts), (EnemySpawnPick{0, true}));
    EXPECT_EQ(counts[0], 8);
    int flyers = 0;
    while (counts[4] <= 6) {
        EnemySpawnPick p = EnemySpawnRules::Choose(60, 95, counts);
        ASSERT_EQ(p.poolIndex, 4);
        // Ends the loop if C[4] stops growing. Seven single flyers are enough to take it from 0
        // past 6.
        ASSERT_LT(++flyers, 8);
    }
    EXPECT_EQ(EnemySpawnRules::Choose(60, 95, counts), (EnemySpawnPick{3, false}));
}

}  // namespace
