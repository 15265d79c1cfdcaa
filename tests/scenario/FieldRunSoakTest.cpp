// The self-playing soak: one process, 20,000 frames of --autoplay across
// several runs and scene reloads, with no error-log line and no crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "scenario/GameRun.h"

namespace {

constexpr int kFrames = 20000, kDumpEvery = 50;

TEST(FieldRunSoak, TwentyThousandSelfPlayedFrames) {
    TempDir dir;
    std::string script = dir / "dumps.txt";
    {
        std::ofstream out(script);
        for (int f = 0; f < kFrames; f += kDumpEvery) out << f << " dump\n";
    }
    std::vector<int> runBest;
    int best = 0, last = 0, dumps = 0, lastFrame = -1;
    nlohmann::json errors = nlohmann::json::array();
    int code = StreamGame(dir,
                          "--autoplay --dump-state --frames " + std::to_string(kFrames) +
                              " --seed 21 --language en --now \"2026-01-05 10:00:00\" --script " + script,
                          [&](const nlohmann::json& j) {
                              if (!j.contains("frame")) return;
                              ++dumps;
                              lastFrame = j["frame"];
                              if (!GameErrors(j).empty()) errors = GameErrors(j);
                              if (!j.contains("currentScore")) return;
                              int score = j["currentScore"];
                              if (score < last) {  // the scene reloaded into a new run
                                  runBest.push_back(best);
                                  best = 0;
                              }
                              best = std::max(best, score);
                              last = score;
                          });
    ASSERT_EQ(code, 0) << "-1: the game was killed by a signal";
    // Every scripted dump plus the exit dump: the process ran to the end.
    EXPECT_EQ(dumps, kFrames / kDumpEvery + 1);
    EXPECT_EQ(lastFrame, kFrames);  // the exit dump counts the frames run
    EXPECT_TRUE(errors.empty()) << errors;

    // Several runs ended and restarted within the one process, and most
    // finished runs climbed past floor 20.
    ASSERT_GE(runBest.size(), 3u) << "runs ended: " << runBest.size();
    int past20 = int(std::count_if(runBest.begin(), runBest.end(), [](int b) { return b >= 20; }));
    EXPECT_GT(past20 * 2, int(runBest.size())) << ::testing::PrintToString(runBest);
}

}  // namespace
