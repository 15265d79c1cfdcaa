// The analytics events through the built game: each one at its moment, once,
// in order, and each one also reported to the activity (on the desktop the
// host bridge writes it to events.jsonl).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

namespace {
// The host bridge's activity wrote each event, in order, with empty key and value.
void ExpectEachReachedTheActivity(const TempDir& dir, const std::vector<std::string>& names) {
    std::ifstream in(dir / "events.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), names.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], R"({"event":")" + names[i] + R"(","key":"","value":""})");
}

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

    std::vector<std::string> names;
    for (const auto& f : fired) names.push_back(f.first);
    ExpectEachReachedTheActivity(dir, names);
}

// Every event of the table in one visit of every screen and feature: each
// step's events appear between a dump just before it and one a few frames
// after, and nothing else fires in between.
TEST(EventsScenario, EveryScreenAndFeatureInOneRunSendsItsEventsInOrder) {
    TempDir dir;
    fieldrun::SeedStore(dir, {{"WhiskbotGoldCoin", 1000}});
    struct Step {
        int at;              // the step's first frame
        const char* script;  // its input, frames relative to `at`
        int settle;          // frames after `at` by which its events show
        std::vector<std::string> events;
    };
    auto swipe = [](int dx, int dy) {
        std::string s = "0 down 540 960\n";
        for (int i = 1; i <= 2; ++i)
            s += std::to_string(2 * i) + " move " + std::to_string(540 + dx * i) + " " + std::to_string(960 + dy * i) + "\n";
        return s + "6 up\n";
    };
    const std::string toCats = swipe(0, 100), toNextLook = swipe(-100, 0);
    const Step steps[] = {
        {15, "0 tap Canvas/StartScreen\n", 3, {"page_click_start", "page_view_home"}},
        {30, "0 tap Canvas/MenuView/Skin\n", 3, {"button_click_pifu"}},
        {50, toCats.c_str(), 20, {}},
        // The first look of the row costs 200: no buy event. A purchase
        // refreshes the store, which reports its opening again.
        {80, "0 tap Canvas/SkinPanel/Buy\n", 3, {"button_click_pifu"}},
        {90, "0 tap Canvas/GetItem/GetSkin/Close\n", 3, {}},
        {100, toNextLook.c_str(), 20, {}},
        {130, "0 tap Canvas/SkinPanel/Buy\n", 3, {"button_click_buy400", "button_click_pifu"}},
        {140, "0 tap Canvas/GetItem/GetSkin/Close\n", 3, {}},
        // Putting a look in use closes the store.
        {150, "0 tap Canvas/SkinPanel/Use\n", 3, {"button_click_changepifu"}},
        {180, "0 tap Canvas/MenuView/Wheel\n", 3, {"button_click_gift"}},
        {190, "0 tap Canvas/MenuView/WheelBetPanel/Close\n", 3, {}},
        {210, "0 tap Canvas/MenuView/Gift7Day\n", 3, {"button_click_gaygift"}},
        // Taking the day's gift refreshes the calendar, which reports its opening again.
        {220, "0 tap Canvas/MenuView/7DayGiftPanel/GetGoldBtn\n", 3, {"button_click_getdaygift", "button_click_gaygift"}},
        {230, "0 tap Canvas/MenuView/7DayGiftPanel/Close\n", 3, {}},
        {250, "0 tap Canvas/MenuView/Play\n", 3, {"button_click_gamestart"}},
        // One pull, then the rising bottom enemy ends the run: the results
        // open their timed gift.
        {370, "0 down 540 800\n2 move 540 600\n4 move 540 400\n6 up\n", 760, {"page_view_jiesuan"}},
        {1140, "0 tap Canvas/OverView/BG/OverPanel/IMG/TakeReWard\n", 3, {"button_click_getjsift"}},
        {1150, "0 tap Canvas/OverView/BG/OverPanel/Restart\n", 60, {}},
        {1300, "0 tap Canvas/GameView/Pause\n", 3, {}},
        {1310, "0 tap Canvas/PausePanel/BackToMain\n", 5, {"page_view_home"}},
    };
    std::string script = "0 dump\n";
    for (const Step& st : steps) {
        script += std::to_string(st.at - 1) + " dump\n";
        std::istringstream lines(st.script);
        for (std::string l; std::getline(lines, l);) {
            size_t space = l.find(' ');
            script += std::to_string(st.at + std::stoi(l.substr(0, space))) + l.substr(space) + "\n";
        }
        script += std::to_string(st.at + st.settle) + " dump\n";
    }
    GameRun run = RunGame(dir, script, Frames(1320));
    ASSERT_EQ(run.exitCode, 0);
    auto dumpAt = [&](int frame) -> nlohmann::json {
        for (const auto& d : run.dumps())
            if (d["frame"] == frame) return d["events"];
        ADD_FAILURE() << "no dump at " << frame;
        return nlohmann::json::array();
    };
    auto between = [&](int from, int to) {
        nlohmann::json a = dumpAt(from), b = dumpAt(to);
        std::vector<std::string> out;
        for (size_t i = a.size(); i < b.size(); ++i) out.push_back(b[i]);
        return out;
    };
    std::vector<std::string> all{"page_view_start"};
    EXPECT_EQ(dumpAt(0), nlohmann::json::array({"page_view_start"}));
    for (const Step& st : steps) {
        EXPECT_EQ(between(st.at - 1, st.at + st.settle), st.events) << "the step at frame " << st.at;
        all.insert(all.end(), st.events.begin(), st.events.end());
    }
    // Every event of the table, each where the steps above put it, and nothing else.
    EXPECT_EQ(run.last()["events"], nlohmann::json(all));
    EXPECT_EQ(run.last()["gameState"], "MENU");
    EXPECT_EQ(run.last()["gold"], 400 + 20 + 10) << "two looks bought, a day's gift and the timed gift taken";
    EXPECT_TRUE(run.last()["stored"].contains("WhiskbotHasSkin_4"));
    EXPECT_EQ(run.last()["skinOnUse"], 5);

    ExpectEachReachedTheActivity(dir, all);
    // The statistics SDK heard each event too: its inert binding says so once per event.
    EXPECT_GE(Count(run.last()["errors"], "Current platform not implemented！"), int(all.size()));
}
}  // namespace
