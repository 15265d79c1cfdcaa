// The self-playing soak: one process, 20,000 frames of --autoplay across
// several runs and scene reloads, with no error-log line and no crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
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
    std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(WHISKBOT_BINARY) +
                      " --headless --autoplay --dump-state --frames " + std::to_string(kFrames) +
                      " --seed 21 --language en --now \"2026-01-05 10:00:00\" --data-dir " + dir.str() +
                      " --script " + script + " 2>" + dir / "stderr.txt";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);

    // Streamed: the dumps of a long run are large.
    std::vector<int> runBest;
    int best = 0, last = 0, dumps = 0, lastFrame = -1;
    nlohmann::json errors = nlohmann::json::array();
    std::string pending;
    char buf[1 << 16];
    while (size_t n = fread(buf, 1, sizeof buf, p)) {
        pending.append(buf, n);
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            auto j = nlohmann::json::parse(pending.substr(0, nl), nullptr, false);
            pending.erase(0, nl + 1);
            if (j.is_discarded() || !j.contains("frame")) continue;
            ++dumps;
            lastFrame = j["frame"];
            if (!j["errors"].empty()) errors = j["errors"];
            if (!j.contains("currentScore")) continue;
            int score = j["currentScore"];
            if (score < last) {  // the scene reloaded into a new run
                runBest.push_back(best);
                best = 0;
            }
            best = std::max(best, score);
            last = score;
        }
    }
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << "the game was killed by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
