/*
 * Checks the rules by which floors, pickups and enemies are generated. A test sets up the
 * controller, the shared data or the builder's counters, calls Next for one floor after another,
 * and inspects both the returned Floor and the matching Line in lineDic. Layouts are random, so
 * the checks are rules that each floor must keep, or shares over many floors, not fixed layouts.
 * The builder's counters carry over from floor to floor, so the order of calls matters.
 */
#include <cmath>
#include <set>

#include "field/LineGroupFixture.h"
#include "engine/core/Random.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemyNormal.h"

namespace {

TEST_F(LineGroupTest, StartLaysNineFullFloorsBetweenTheScreenEdges) {
    lines->InitStart();
    EXPECT_NEAR(ctr->wallLeftX, -5.4f, 1e-4);
    EXPECT_NEAR(ctr->wallRightX, 5.4f, 1e-4);
    ASSERT_EQ(lines->lineDic.size(), 9u);
    for (int k = 1; k <= 9; ++k) {
        Line* a = lines->lineDic[k];
        ASSERT_NE(a, nullptr) << "floor " << k;
        EXPECT_EQ(a->id, k);
        // Floors are 6 apart: floor 1 is at -3 and floor 9 at 45.
        EXPECT_FLOAT_EQ(a->transform().position().y, -9.0f + 6.0f * float(k));
        // From floor 7 on a floor may be a half one with no partner, so the pair checks stop at 6.
        if (k > 6) continue;
        EXPECT_FALSE(a->isBranch()) << "floor " << k << " is full";
        Line* b = a->anotherLine;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->anotherLine.get(), a);
        EXPECT_EQ(b->id, k);
        EXPECT_NEAR(a->transform().position().x, -5.4f, 1e-4);
        EXPECT_NEAR(b->transform().position().x, 5.4f, 1e-4);
        EXPECT_FALSE(a->isSolid()) << "new full floors start passable";
    }
    // Floor 4 is at y = 15 and pickups hang above their floor, so a pickup at 15 or lower would
    // belong to floors 1 to 3.
    for (auto& p : ctr->pickups.catCanList) EXPECT_GT(p->transform.position().y, 15.0f) << "floors 1-3 carry nothing";

    // The last floor is 50 above the player: nothing more is built, no counter moves.
    int floors = lines->buildFloorNum;
    lines->SpawnLine();
    EXPECT_EQ(lines->lastLineID, 9);
    EXPECT_EQ(lines->buildFloorNum, floors);
}

TEST_F(LineGroupTest, HalfFloorsNeverFollowEachOtherAndComeAboutOneInThreeAfterAFullOne) {
    // Floor ids start at 1, so -1 matches none. A revive card's floor is full, which would bend
    // the share measured here.
    ctr->pickups.reviveCard1Floor = ctr->pickups.reviveCard2Floor = -1;
    bool prevHalf = false;
    int afterFull = 0, halfAfterFull = 0;
    for (int i = 0; i < 900; ++i) {
        Floor f = Next();
        ASSERT_TRUE(f.built);
        if (f.id <= 6) { EXPECT_FALSE(f.half) << "floor " << f.id; }
        if (prevHalf) { EXPECT_FALSE(f.half) << "two half floors in a row at " << f.id; }
        // Floors right after a half one are left out, because they can never be half and would
        // pull the share down.
        if (f.id > 6 && !prevHalf) {
            ++afterFull;
            halfAfterFull += f.half;
        }
        if (f.half) {
            EXPECT_TRUE(std::fabs(f.anchorX) > 5) << "a half floor hangs at one edge";
            EXPECT_EQ(lines->lineDic[f.id]->anotherLine.get(), nullptr);
        }
        prevHalf = f.half;
    }
    double share = double(halfAfterFull) / afterFull;
    // One in three over some 670 counted floors; the bounds leave room for chance.
    EXPECT_GT(share, 0.27);
    EXPECT_LT(share, 0.40);
}

TEST_F(LineGroupTest, SevenCansHeldMeansOnlyFullFloors) {
    data->catCanNum = 7;
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(Next().half);
}

TEST_F(LineGroupTest, PickupCyclesOfTenFloors) {
    ctr->pickups.reviveCard1Floor = ctr->pickups.reviveCard2Floor = -1;
    int cans = 0, coins = 0;
    for (int i = 0; i < 600; ++i) {
        Floor f = Next();
        // Floor 10 gives 10 and floor 11 gives 1, where the counts start again.
        int pos = (f.id - 1) % 10 + 1;  // floor's place in its cycle, 1..10
        if (pos == 1) cans = coins = 0;
        ASSERT_LE(f.pickups.size(), 1u) << "floor " << f.id;
        if (f.id < 4) { EXPECT_TRUE(f.pickups.empty()) << "floor " << f.id; }
        // Here cans holds the count before this floor. Even with none by place 4, places 5 to 9
        // bring five, so a cycle ends with its full number.
        if (f.id >= 4 && pos >= 5 && cans < 5) {
            EXPECT_TRUE(!f.pickups.empty() && IsCan(f.pickups[0])) << "floor " << f.id << " must carry a can";
        }
        for (GameObject* p : f.pickups) {
            cans += IsCan(p);
            coins += IsCoin(p);
            EXPECT_TRUE(p->activeSelf());
            Vec3 at = p->transform.position();
            float dy = at.y - f.y;
            // Exact comparison works because floor heights and pickup offsets are whole numbers,
            // which a float holds exactly.
            EXPECT_TRUE(dy == 1 || dy == 2 || dy == 3 || dy == 4) << "height " << dy;
            EXPECT_EQ(at.x, std::round(at.x));
            // No enemy can appear without a pool, so the floor's own range applies.
            if (!f.half) { EXPECT_TRUE(at.x >= -3 && at.x <= 3) << at.x; }
            else if (f.anchorX > 0) { EXPECT_TRUE(at.x >= 1 && at.x <= 3) << at.x; }
            else { EXPECT_TRUE(at.x >= -3 && at.x <= -1) << at.x; }
        }
        EXPECT_LE(cans, 5) << "floor " << f.id;
        EXPECT_LE(coins, 2) << "floor " << f.id;
    }
}

TEST_F(LineGroupTest, ReviveCardFloorCarriesOnlyTheCardUnlessOneIsHeld) {
    // Built from a pool the spawner can use, so a missing enemy means none was asked for.
    GameObject* enemyTemplate = GameObject::Create("Standup");
    enemyTemplate->tag = "Enemy";
    enemyTemplate->AddComponent<EnemyNormal>();
    // The template stays inactive so that it takes no part in the scene itself.
    enemyTemplate->SetActive(false);
    // All seven pools share the one template; what kind of enemy appears does not matter here.
    for (int i = 0; i < 7; ++i) ctr->enemyPools.push_back(enemyTemplate->GetComponent<EnemyCtr>());

    for (int held : {0, 1}) {
        SCOPED_TRACE(held ? "card held" : "no card held");
        data->playerReviveCard = held;
        card->SetActive(false);
        // Counted from the last floor built, so the card's floor still lies ahead in the second
        // pass, which goes on from the first.
        int cardFloor = lines->lastLineID + 12;
        ctr->pickups.reviveCard1Floor = cardFloor;
        Floor f;
        do f = Next();
        while (f.id < cardFloor);
        EXPECT_FALSE(f.half);
        // With a card held, the floor may carry ordinary pickups and enemies. Only the card has to
        // stay hidden, so the remaining checks are skipped.
        if (held) {
            EXPECT_FALSE(card->activeSelf());
            continue;
        }
        EXPECT_TRUE(f.pickups.empty());
        EXPECT_FALSE(lines->lineDic[f.id]->enemy);
        EXPECT_FALSE(lines->lineDic[f.id]->flyEnemy);
        ASSERT_TRUE(card->activeSelf());
        Vec3 at = card->transform.position();
        EXPECT_TRUE(at.x >= -3 && at.x <= 3 && at.x == std::round(at.x)) << at.x;
        float dy = at.y - f.y;
        EXPECT_TRUE(dy == 1 || dy == 2 || dy == 3) << dy;
    }
}

TEST_F(LineGroupTest, PickupsKeepClearOfTheFloorsNewEnemy) {
    GameObject* enemyTemplate = GameObject::Create("Standup");
    enemyTemplate->tag = "Enemy";
    enemyTemplate->AddComponent<EnemyNormal>();
    enemyTemplate->SetActive(false);
    for (int i = 0; i < 7; ++i) ctr->enemyPools.push_back(enemyTemplate->GetComponent<EnemyCtr>());
    data->currentScore = 40;
    std::set<int> seen;
    int spawned = 0;
    for (int i = 0; i < 800; ++i) {
        Floor f = Next();
        spawned += lines->hasNewEnemy;
        // A floor tells nothing about clearance unless it has both a pickup and a new enemy; half
        // floors are left out.
        if (f.half || f.pickups.empty() || !lines->hasNewEnemy) continue;
        float x = f.pickups[0]->transform.position().x;
        int e = lines->enemyPosX;
        seen.insert(e);
        // An enemy at 2 sends the pickup to -2 and the other way round. For any other spawn point
        // the pickup goes out to 4 or -4.
        if (e == 2 || e == -2) { EXPECT_EQ(x, float(-e)) << "floor " << f.id; }
        else { EXPECT_TRUE(x == 4 || x == -4) << "floor " << f.id << " x " << x; }
    }
    // Without these two checks the test could pass with one of the branches above never reached.
    EXPECT_TRUE(seen.count(2) || seen.count(-2)) << "no spawn point at an edge was drawn; spawns " << spawned;
    EXPECT_TRUE(seen.count(0)) << "no spawn point at the centre was drawn";
}

TEST_F(LineGroupTest, EnemyCountsResetOnFloorSixteenOnlyWhenItIsFull) {
    bool sawFull = false, sawHalf = false;
    // Chance decides whether floor 16 is full, so seeds are tried until both kinds have turned up,
    // 40 at most.
    for (uint64_t seed = 1; seed <= 40 && !(sawFull && sawHalf); ++seed) {
        Random::Seed(seed);
        // A new run's builder state.
        lines->lineDic.clear();
        // One step of 6 from here puts floor 1 at -3 again, as in a fresh run.
        lines->theLastLineY = -9;
        lines->lastLineID = lines->halfLine = lines->catCanNum = lines->buildFloorNum = lines->buildGoldCoinNum = 0;
        while (lines->lastLineID < 15) Next();
        // Above 100 the spawner keeps no counts, so the sum shows the reset alone.
        data->currentScore = 200;
        // Filled only after floor 15, so nothing but the building of floor 16 can change the sum
        // of 7.
        data->enemyLiveCountPerLv.assign(7, 1);
        Floor f = Next();
        ASSERT_EQ(f.id, 16);
        int sum = 0;
        for (int v : data->enemyLiveCountPerLv) sum += v;
        // A half floor 16 leaves all seven ones in place; a full one clears them to 0.
        if (f.half) {
            sawHalf = true;
            EXPECT_EQ(sum, 7) << "seed " << seed;
        } else {
            sawFull = true;
            EXPECT_EQ(sum, 0) << "seed " << seed;
        }
    }
    // Fails if the seeds ran out before both kinds were seen, as one case would then be untested.
    EXPECT_TRUE(sawFull && sawHalf);
}

}  // namespace
