// The game's clock in whole runs: fixed frame times count frames only, and a
// second copy of the game may not share the first one's data folder.
#include <fstream>

#include "scenario/GameRun.h"
#include "scenario/SpawnedGame.h"

namespace {
constexpr double kJump = 3600;
}  // namespace

// How a stall counts (with real time) or does not (with fixed frames) is
// the clock's own test; here the flag reaches it.
TEST(WallClockScenario, AFixedFrameTimeRunCountsFramesAndJumpsOnly) {
    TempDir dir;
    RunOptions o = Frames(120);
    o.now = "2026-01-05 23:59:00";
    o.seed = 3;
    o.extraArgs = "--fixed-dt 0.05";
    GameRun run = RunGame(dir, "1 dump\n60 clock +" + std::to_string(int(kJump)) + "\n", o);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_EQ(dumps.back()["frame"], 120);
    const double advanced = dumps.back()["now"].get<double>() - dumps.front()["now"].get<double>() - kJump;
    // The dump of frame 1 follows two frames' time; the exit dump 120.
    EXPECT_NEAR(advanced, 118 * 0.05, 1e-4);
    EXPECT_TRUE(GameErrors(run.last()).empty()) << GameErrors(run.last());
}

TEST(WallClockScenario, ASecondCopyOnTheSameDataFolderIsRefusedWhileTheFirstGoesOn) {
    TempDir dir;
    std::ofstream(dir / "first.txt") << "1 dump\n";
    SpawnedGame first({"--frames", "240", "--dump-state", "--seed", "3", "--data-dir", dir.str(), "--script",
                       dir / "first.txt", "--now", "2026-01-05 10:00:00"});
    // Waiting for this dump settles who came first. Started together, either copy could get the
    // folder.
    ASSERT_TRUE(first.NextJson().is_object()) << "the first copy did not start";
    GameRun second = RunGame(dir, "", Frames(5));
    EXPECT_EQ(second.exitCode, 2);
    std::ifstream err(dir / "stderr.txt");
    std::string said((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(said.find("another copy of the game is using the data folder " + dir.str()), std::string::npos)
        << said;
    std::vector<nlohmann::json> rest = first.Rest();
    ASSERT_EQ(first.Wait(), 0);
    ASSERT_FALSE(rest.empty());
    // Reaching the last of its 240 frames shows that the refused copy did not disturb the first.
    EXPECT_EQ(rest.back()["frame"], 240);
    EXPECT_TRUE(GameErrors(rest.back()).empty()) << GameErrors(rest.back());
}
