// The game's clock against the wall clock: real-time runs follow it, so a
// stall shows as time gone by; fixed frame times count frames only.
#include <chrono>
#include <fstream>
#include <thread>

#include "scenario/GameRun.h"
#include "scenario/SpawnedGame.h"

namespace {
constexpr double kStopSeconds = 4;
constexpr double kJump = 3600;
}  // namespace

TEST(WallClockScenario, AStoppedRunCountsTheStopOnlyWhenItRunsInRealTime) {
    struct Case {
        const char* name;
        std::vector<std::string> timing;
        bool followsWall;
    };
    const Case cases[] = {
        {"windowed, real time", {}, true},
        {"headless, --fixed-dt 0.05", {"--headless", "--fixed-dt", "0.05"}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts. The jump at frame 60 lies between the two dumps compared
        // below.
        std::ofstream(dir / "script.txt") << "1 dump\n60 clock +" << kJump << "\n";
        std::vector<std::string> args = {"--frames", "120", "--dump-state", "--seed", "3", "--data-dir", dir.str(),
                                         "--script", dir / "script.txt", "--now", "2026-01-05 23:59:00"};
        args.insert(args.end(), c.timing.begin(), c.timing.end());
        SpawnedGame game(args);
        // Reading the first dump before stopping the process puts the whole stop between the two
        // dumps. A stop during start-up would come before the first clock reading and not show in
        // the difference.
        nlohmann::json first = game.NextJson();
        ASSERT_TRUE(first.is_object()) << c.name;
        const auto shown = std::chrono::steady_clock::now();
        kill(game.pid(), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::duration<double>(kStopSeconds));
        kill(game.pid(), SIGCONT);
        std::vector<nlohmann::json> rest = game.Rest();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
        ASSERT_EQ(game.Wait(), 0) << c.name;
        ASSERT_FALSE(rest.empty()) << c.name;
        const nlohmann::json& last = rest.back();
        ASSERT_EQ(last["frame"], 120) << c.name;
        // The scripted jump is taken out, leaving the time the game itself counted. At a fixed
        // 0.05 the clock moves 3600 + 118 * 0.05 = 3605.9, so 5.9 is left, without the 4 seconds
        // of the stop.
        const double advanced = last["now"].get<double>() - first["now"].get<double>() - kJump;
        if (c.followsWall) {
            EXPECT_GE(advanced, kStopSeconds) << c.name;
            // The lower bound alone would accept a clock that runs too fast; this holds it to the
            // measured time, with slack for start-up of the timer and for process exit.
            EXPECT_NEAR(advanced, wall, 0.75) << c.name;
        } else {
            // The dump of frame 1 follows two frames' time; the exit dump 120.
            EXPECT_NEAR(advanced, 118 * 0.05, 1e-4) << c.name;
        }
        EXPECT_TRUE(GameErrors(last).empty()) << c.name << ": " << GameErrors(last);
    }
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
