// The analytics events through the built game: each one at its moment, once,
// in order, and each one also reported to the activity (on the desktop the
// host bridge writes it to events.jsonl).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "scenario/GameRun.h"

namespace {
TEST(EventsScenario, EachEventFiresOnceAtItsMomentAndReachesTheActivity) {
    TempDir dir;
    std::string script =
        "15 tap Canvas/StartScreen\n25 tap Canvas/MenuView/Play\n"
        "100 tap Canvas/GameView/Pause\n110 tap Canvas/PausePanel/BackToMain\n"
        "130 tap Canvas/MenuView/Play\n200 tap Canvas/GameView/Pause\n210 tap Canvas/PausePanel/Restart\n";
    for (int f = 0; f <= 260; ++f) script += std::to_string(f) + " dump\n";
    GameRun run = RunGame(dir, script, Frames(262));
    ASSERT_EQ(run.exitCode, 0);

    // Which frame each event first shows in the dump.
    std::vector<std::pair<std::string, int>> fired;
    size_t seen = 0;
    for (const auto& d : run.dumps()) {
        const auto& events = d["events"];
        for (; seen < events.size(); ++seen) fired.emplace_back(events[seen], d["frame"].get<int>());
    }
    struct Expected {
        const char* name;
        int from, to;  // the frames it may show in
    };
    const Expected expected[] = {
        {"page_view_start", 0, 0},          // the start screen, first pass
        {"page_click_start", 16, 17},       // the tap's release
        {"page_view_home", 16, 17},         // the menu entered
        {"button_click_gamestart", 26, 27}, // the play button
        {"page_view_home", 111, 113},       // back to the menu: the scene reloads into it
        {"button_click_gamestart", 131, 132},
        // the restart at 211 starts a run at once: no menu, no start event
    };
    ASSERT_EQ(fired.size(), std::size(expected));
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].first, expected[i].name) << i;
        EXPECT_GE(fired[i].second, expected[i].from) << fired[i].first;
        EXPECT_LE(fired[i].second, expected[i].to) << fired[i].first;
    }
    EXPECT_EQ(run.last()["gameState"], "PLAY");

    // Every event went to the activity with empty key and value.
    std::ifstream in(dir / "events.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), fired.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], R"({"event":")" + fired[i].first + R"(","key":"","value":""})");
}
}  // namespace
