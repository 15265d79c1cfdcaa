// The first run's hints (what cans and coins are for) are seen at the start
// of the run, not over the pause panel and not once the run is under way.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using namespace fieldrun;

namespace {

// The hints drawn in the layout printed on the given frame.
std::set<std::string> HintsShown(const GameRun& run, int layoutIndex) {
    std::set<std::string> out;
    int seen = 0;
    for (auto& l : run.lines) {
        if (!l.contains("layout") || seen++ != layoutIndex) continue;
        for (auto& n : l["layout"]["nodes"]) {
            const std::string path = n["path"];
            if (path == "Canvas/GameView/StartCan" || path == "Canvas/GameView/StartCoin") out.insert(path);
        }
    }
    return out;
}

TEST(FirstRunHintsScenario, SeenAtTheStartOfTheRunOnlyWhilePlaying) {
    const std::set<std::string> both = {"Canvas/GameView/StartCan", "Canvas/GameView/StartCoin"};
    {
        TempDir dir;
        GameRun run = RunGame(dir, std::string(kIntoRun) + "60 layout\n90 tap Canvas/GameView/Pause\n110 layout\n110 dump\n",
                              Frames(112));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.dumps().front()["fsmState"], "ad");
        EXPECT_EQ(HintsShown(run, 0), both) << "at the start of the run";
        EXPECT_TRUE(HintsShown(run, 1).empty()) << "over the pause panel";
    }
    {
        TempDir dir;
        GameRun run = RunGame(dir, std::string(kIntoRun) + "500 layout\n500 dump\n", Frames(502));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.dumps().front()["fsmState"], "Play");
        EXPECT_TRUE(HintsShown(run, 0).empty()) << "eight seconds into the run";
    }
}

}  // namespace
