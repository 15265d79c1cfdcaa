// Jumps through the built game: the run's start hop from the start floor,
// and the press-drag-release gestures on floor 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using namespace fieldrun;

namespace {

// A run's only jump from floor 0 is the start hop: the player cannot pull
// before the run starts, and the hop lands on floor 1. It must land there
// from above, score exactly 1, and leave floor 1 solid and floor 2 passable.
TEST(FieldRunJump, TheStartHopFromFloor0LandsOnFloor1AndScores1) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kIntoRun) + DumpsEvery(20, 160, 2), Frames(162));
    ASSERT_EQ(run.exitCode, 0);

    const auto& before = DumpAt(run, 24);
    ASSERT_EQ(before["gameState"], "MENU");
    double floor1 = FloorY(before, 1), floor2 = FloorY(before, 2);
    ASSERT_LT(floor1, 1e8) << "floor 1 is not laid";
    EXPECT_EQ(floor2 - floor1, 6);
    EXPECT_EQ(before["player"]["currentLineID"], 0);
    EXPECT_EQ(before["player"]["state"], "idle");
    // Standing on the start floor, a floor's spacing under floor 1.
    EXPECT_NEAR(before["player"]["y"].get<double>(), floor1 - 6 + 1, 0.3);

    // Through floor 1 while it is passable, above it by more than the solid
    // margin, never up to floor 2.
    double top = -1e9;
    int passedAbove = -1;
    for (auto& d : run.dumps()) {
        if (d["frame"] < kPlayTapFrame || d["player"]["currentLineID"] != 0) continue;
        double y = d["player"]["y"];
        top = std::max(top, y);
        if (passedAbove < 0 && y > floor1 + 1.15) passedAbove = d["frame"];
    }
    EXPECT_GT(passedAbove, kPlayTapFrame) << "the hop never rose above floor 1";
    EXPECT_LT(top, floor2);

    int landed = FirstFrame(run, kPlayTapFrame, [](auto& d) { return d["player"]["currentLineID"] == 1; });
    ASSERT_GT(landed, passedAbove);
    const auto& atLanding = DumpAt(run, landed);
    EXPECT_EQ(atLanding["currentScore"], 1);
    EXPECT_EQ(atLanding["player"]["state"], "idle");

    const auto& after = DumpAt(run, 160);
    EXPECT_EQ(after["currentScore"], 1);
    EXPECT_EQ(after["player"]["currentLineID"], 1);
    EXPECT_NEAR(after["player"]["vy"].get<double>(), 0, 0.05);
    EXPECT_NEAR(after["player"]["y"].get<double>() - floor1, 1, 0.3);
    for (auto& f : after["floors"]) {
        if (f["id"] == 1) {
            EXPECT_EQ(f["layer"], 0) << "floor 1 holds the player";
        } else if (f["id"] == 2) {
            EXPECT_EQ(f["layer"], 2) << "floor 2 lets the next jump through";
        }
    }
    EXPECT_TRUE(GameErrors(after).empty()) << GameErrors(after);
}

// Gestures made on floor 1 once the start hop has settled (frame 150).
struct Gesture {
    const char* name;
    const char* script;
    int fires;           // frame whose dump first shows state "jump", or 0: never jumps
    const char* endState;
    int endFloor;
};

TEST(FieldRunJump, GesturesOnFloor1) {
    const Gesture cases[] = {
        // Level drag: no aim, no charge, released into idle.
        {"horizontal drag", "150 down 540 800\n152 move 700 800\n154 move 900 800\n156 up\n", 0, "idle", 1},
        // Pulled sideways, under 100 degrees from up: released into idle.
        {"sideways drag", "150 down 540 800\n152 move 700 780\n154 move 900 750\n156 up\n", 0, "idle", 1},
        // A weak pull hops and comes back down on the floor it left.
        {"weak pull", "150 down 540 800\n152 move 540 750\n154 move 540 700\n156 up\n", 156, "idle", 1},
        // A full pull climbs one floor.
        {"full pull", "150 down 540 800\n152 move 540 600\n154 move 540 400\n156 up\n", 156, "idle", 2},
        // Held at full pull inside the screen: aimed and waiting, no jump.
        {"held inside", "150 down 540 700\n152 move 540 300\n154 move 540 5\n", 0, "rdyToJump", 1},
        // Sliding off the bottom edge fires the jump at once, with no release.
        {"off the bottom", "150 down 540 700\n152 move 540 300\n154 move 540 -5\n", 154, "idle", 2},
        // Off the right edge too; the pull is flat, so it jumps low and stays.
        {"off the side", "150 down 540 700\n152 move 800 500\n154 move 1085 300\n", 154, "idle", 1},
    };
    for (const Gesture& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        GameRun run = RunGame(dir, std::string(kIntoRun) + c.script + DumpsEvery(148, 300, 1), Frames(302));
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(DumpAt(run, 148)["player"]["currentLineID"], 1);
        int fired = FirstFrame(run, 148, [](auto& d) { return d["player"]["state"] == "jump"; });
        if (c.fires) {
            EXPECT_EQ(fired, c.fires);
            // The force reaches the body on the next physics step.
            EXPECT_GT(DumpAt(run, c.fires + 1)["player"]["vy"].get<double>(), 3);
        } else {
            EXPECT_EQ(fired, -1);
            for (auto& d : run.dumps()) EXPECT_LT(d["player"]["vy"].get<double>(), 1) << "frame " << d["frame"];
        }
        const auto& end = DumpAt(run, 300);
        EXPECT_EQ(end["gameState"], "PLAY");
        EXPECT_EQ(end["player"]["state"], c.endState);
        EXPECT_EQ(end["player"]["currentLineID"], c.endFloor);
        EXPECT_EQ(end["currentScore"], c.endFloor);
        EXPECT_TRUE(GameErrors(end).empty()) << GameErrors(end);
    }
}

}  // namespace
