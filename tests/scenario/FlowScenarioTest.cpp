/*
 * Drives the built game from its start screen through the menu, settings, pause and quit flows,
 * and checks what it reports. Each test hands RunGame a script of frame-numbered taps, keys, dumps
 * and queries, together with a fixed number of frames to run. The dumps show game state at a
 * chosen frame, the queries show a UI object, and an exit dump closes the run, which last() reads.
 * A fresh TempDir gives a run empty settings, so tests share nothing; sharing one folder between
 * two runs is how stored settings are tested.
 */
#include <gtest/gtest.h>

#include "scenario/GameRun.h"

namespace {

// At 60 frames a second, frame 6 is 0.1 s after the start screen shows and
// frame 15 is 0.25 s.
TEST(FlowScenario, StartScreenIgnoresEarlyTapThenOpensMenu) {
    TempDir dir;
    GameRun run = RunGame(dir, R"(
        6 tap Canvas/StartScreen
        10 dump
        15 tap Canvas/StartScreen
        20 dump
    )", Frames(30));
    ASSERT_EQ(run.exitCode, 0);
    auto dumps = run.dumps();
    // Two scripted dumps plus the one written at exit.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["fsmState"], "screen");
    EXPECT_EQ(dumps[0]["gameState"], "screen");
    EXPECT_EQ(dumps[0]["already1stLoad"], false);
    // The early tap must leave no trace: page_click_start is missing here and appears only after
    // the tap on frame 15.
    EXPECT_EQ(dumps[0]["events"], nlohmann::json::array({"page_view_start"}));
    EXPECT_EQ(dumps[1]["fsmState"], "Menu");
    EXPECT_EQ(dumps[1]["gameState"], "MENU");
    EXPECT_EQ(dumps[1]["already1stLoad"], true);
    EXPECT_EQ(dumps[1]["events"], nlohmann::json::array({"page_view_start", "page_click_start", "page_view_home"}));
    EXPECT_EQ(dumps[1]["timeScale"], 1.0);
    EXPECT_TRUE(GameErrors(dumps[1]).empty()) << GameErrors(dumps[1]);
}

// The script is empty, so the values come from the exit dump after three frames. The camera's half
// height follows from 100 pixels a unit: 9.6 units is half of a 1920-pixel-high screen.
TEST(FlowScenario, FirstStartStoresDefaultsAndFitsTheCamera) {
    TempDir dir;
    GameRun run = RunGame(dir, "", Frames(3));
    ASSERT_EQ(run.exitCode, 0);
    const auto& s = run.last();
    EXPECT_EQ(s["stored"]["WhiskbotMusic"], "1");
    EXPECT_EQ(s["stored"]["WhiskbotEffect"], "1");
    EXPECT_EQ(s["stored"]["WhisbotDate"], "20260105");
    // Defaults are written for the sound switches and the date, but a best score must stay absent
    // from the store until there is one.
    EXPECT_FALSE(s["stored"].contains("WhiskbotBestScore"));
    EXPECT_EQ(s["gold"], 0);
    EXPECT_NEAR(s["cameraPosModfy"].get<double>(), -1.6, 1e-5);
    EXPECT_NEAR(s["cameraHalfHeight"].get<double>(), 9.6, 1e-3);
    // The two cards' floors are checked as ranges, both ends included, so the test does not depend
    // on which floors a seed picks.
    int f1 = s["reviveCard1Floor"], f2 = s["reviveCard2Floor"];
    EXPECT_GE(f1, 50);
    EXPECT_LE(f1, 60);
    EXPECT_GE(f2, 100);
    EXPECT_LE(f2, 110);
}

TEST(FlowScenario, UnmatchedRatioKeepsTheConfiguredSceneValue) {
    TempDir dir;
    GameRun run = RunGame(dir, "",
                          Frames(2).Screen("1080x2340").Config(R"({"sceneValues": {"cameraPosModfy": 0.75}})"));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NEAR(run.last()["cameraPosModfy"].get<double>(), 0.75, 1e-6);
    // Half of 2340 pixels at 100 a unit is 11.70, so the half height still follows the screen
    // although cameraPosModfy stays at the configured 0.75.
    EXPECT_NEAR(run.last()["cameraHalfHeight"].get<double>(), 11.70, 1e-2);
}

// One language code passed to the game and the language name its dump must then report.
struct LanguageCase {
    const char* code;
    const char* shown;
};

TEST(FlowScenario, LanguageRule) {
    // A language without its own entry, here ja, falls back to English. A bare zh is a case of its
    // own and must not turn into either the Simplified or the Traditional one.
    const LanguageCase cases[] = {{"ja", "English"}, {"zh-TW", "ChineseTraditional"}, {"zh-CN", "ChineseSimplified"},
                                  {"zh", "Chinese"}};
    for (const LanguageCase& c : cases) {
        TempDir dir;
        GameRun run = RunGame(dir, "", Frames(2).Language(c.code));
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.last()["language"], c.shown) << c.code;
    }
}

// Frame 20 is late enough for the start screen to accept the tap: frame 6 is ignored, frame 15
// already works.
const char* kToMenu = "20 tap Canvas/StartScreen\n";

TEST(FlowScenario, PlayPauseAndResume) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Play
        50 dump
        60 tap Canvas/GameView/Pause
        70 dump
        80 tap Canvas/PausePanel/BackToPlay
        90 dump
    )", Frames(100));
    ASSERT_EQ(run.exitCode, 0);
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["fsmState"], "Play");
    EXPECT_EQ(d[0]["gameState"], "PLAY");
    EXPECT_EQ(Count(d[0]["events"], "button_click_gamestart"), 1);
    EXPECT_EQ(d[0]["stored"]["WhiskbotFirst"], "1");
    // While paused the state machine reports "ad" and time stands still, yet frames keep counting,
    // so the scripted tap on frame 80 still arrives and resumes the run.
    EXPECT_EQ(d[1]["fsmState"], "ad");
    EXPECT_EQ(d[1]["timeScale"], 0.0);
    EXPECT_EQ(d[1]["bannerPause"], true);
    EXPECT_EQ(d[2]["fsmState"], "Play");
    EXPECT_EQ(d[2]["timeScale"], 1.0);
    EXPECT_TRUE(GameErrors(d[2]).empty()) << GameErrors(d[2]);
}

// The game goes to the background ten frames after Play, about 0.17 s, while the start hop of
// about a second is still under way. The dump on frame 55 falls before the return to the
// foreground, so it shows the state during the background period itself.
TEST(FlowScenario, BackgroundOnTheFirstFloorDoesNotPause) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Play
        50 background
        55 dump
        60 foreground
    )", Frames(70));
    ASSERT_EQ(run.exitCode, 0);
    auto d = run.dumps();
    EXPECT_EQ(d[0]["fsmState"], "Play");
    EXPECT_EQ(d[0]["timeScale"], 1.0);
}

// The presses are 40 frames apart, about 0.67 s. The run is allowed 300 frames, so a last frame
// below 100 proves that the second press ended it.
TEST(FlowScenario, BackKeyTwiceWithinASecondQuits) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 key back
        41 query Canvas/AdsWrongPanel/Text
        80 key back
    )", Frames(300));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.last()["frame"].get<int>(), 100);
    auto tip = run.query("Canvas/AdsWrongPanel/Text");
    ASSERT_TRUE(tip.is_object());
    EXPECT_EQ(tip["active"], true);
    EXPECT_EQ(tip["text"], "Click again for quit");
}

// Here 90 frames, 1.5 s, separate the presses, so the run must reach its full 200 frames. Running
// in zh-CN also checks that the tip is translated.
TEST(FlowScenario, BackKeyTwiceOneAndAHalfSecondsApartDoesNotQuit) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 key back
        41 query Canvas/AdsWrongPanel/Text
        130 key back
        131 query Canvas/AdsWrongPanel/Text
    )", Frames(200).Language("zh-CN"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.last()["frame"], 200);
    auto tips = run.queries("Canvas/AdsWrongPanel/Text");
    ASSERT_EQ(tips.size(), 2u);
    for (auto& t : tips) {
        EXPECT_EQ(t["active"], true);
        EXPECT_EQ(t["text"], "再次点击退出");
    }
}

// Had the press on frame 50 counted, the one on frame 80 would come only 0.5 s later and quit,
// leaving the query on frame 82 unanswered. Instead frame 80 is the first counted press and frame
// 90 the second.
TEST(FlowScenario, BackKeyClosesTheSettingsBeforeCountingTowardsQuit) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Setting
        45 query Canvas/MenuView/SettingPanel
        50 key back
        52 query Canvas/MenuView/SettingPanel
        52 query Canvas/AdsWrongPanel
        60 tap Canvas/MenuView/Setting
        70 tap Canvas/MenuView/SettingPanel/Close
        75 query Canvas/MenuView/SettingPanel
        80 key back
        82 query Canvas/AdsWrongPanel
        90 key back
    )", Frames(200));
    auto panel = run.queries("Canvas/MenuView/SettingPanel");
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_EQ(panel[0]["active"], true);
    EXPECT_EQ(panel[1]["active"], false);  // closed by back
    EXPECT_EQ(panel[2]["active"], false);  // closed by its close control
    auto tips = run.queries("Canvas/AdsWrongPanel");
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]["active"], false);  // the press that closed the panel did not count
    EXPECT_EQ(tips[1]["active"], true);
    // With nothing open the two presses quit.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.last()["frame"].get<int>(), 100);
}

// Leaving a paused run reloads the scene straight into the menu. The event list carries over the
// reload, so page_view_home counts two visits while page_view_start stays at one, because the
// start screen is not shown again.
TEST(FlowScenario, PauseToMainMenuReloadsIntoTheMenu) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Play
        60 tap Canvas/GameView/Pause
        80 tap Canvas/PausePanel/BackToMain
        95 dump
        96 query Canvas/MenuView
        96 query Canvas/StartScreen
    )", Frames(100));
    ASSERT_EQ(run.exitCode, 0);
    auto d = run.dumps()[0];
    EXPECT_EQ(d["fsmState"], "Menu");
    EXPECT_EQ(d["currentScore"], 0);
    // The pause had set the time scale to 0; the reloaded scene must run at normal speed again.
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["needRestartStatic"], false);
    EXPECT_EQ(Count(d["events"], "page_view_start"), 1);
    EXPECT_EQ(Count(d["events"], "page_view_home"), 2);
    EXPECT_EQ(run.query("Canvas/MenuView")["active"], true);
    EXPECT_EQ(run.query("Canvas/StartScreen")["active"], false);
}

// Restart skips the menu, so both the start event and the menu's page view keep their single count
// from before the pause.
TEST(FlowScenario, PauseToRestartStartsARunWithoutTheStartEvent) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Play
        60 tap Canvas/GameView/Pause
        80 tap Canvas/PausePanel/Restart
        95 dump
        96 query Canvas/MenuView
    )", Frames(100));
    ASSERT_EQ(run.exitCode, 0);
    auto d = run.dumps()[0];
    EXPECT_EQ(d["fsmState"], "Play");
    EXPECT_EQ(d["gameState"], "PLAY");
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["needRestartStatic"], false);
    EXPECT_EQ(Count(d["events"], "button_click_gamestart"), 1);
    EXPECT_EQ(Count(d["events"], "page_view_home"), 1);
    EXPECT_EQ(run.query("Canvas/MenuView")["active"], false);
}

TEST(FlowScenario, SoundTogglesAreStoredAndSurviveARestart) {
    TempDir dir;
    GameRun first = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Setting
        50 tap Canvas/MenuView/SettingPanel/IMG/Music
        60 tap Canvas/MenuView/SettingPanel/IMG/Effect
        70 dump
    )", Frames(80));
    ASSERT_EQ(first.exitCode, 0);
    auto d = first.dumps()[0];
    EXPECT_EQ(d["stored"]["WhiskbotMusic"], "0");
    EXPECT_EQ(d["stored"]["WhiskbotEffect"], "0");
    EXPECT_EQ(d["musicOnID"], 0);
    EXPECT_EQ(d["effectOnID"], 0);

    // Same folder, so this run starts from the settings the first one stored. The toggles are
    // queried on frame 40, before the panel is opened, and must already show both as off.
    GameRun second = RunGame(dir, std::string(kToMenu) + R"(
        40 query Canvas/MenuView/SettingPanel/IMG/Music
        40 query Canvas/MenuView/SettingPanel/IMG/Effect
        50 tap Canvas/MenuView/Setting
        60 tap Canvas/MenuView/SettingPanel/IMG/Music
    )", Frames(70));
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.query("Canvas/MenuView/SettingPanel/IMG/Music")["isOn"], false);
    EXPECT_EQ(second.query("Canvas/MenuView/SettingPanel/IMG/Effect")["isOn"], false);
    EXPECT_EQ(second.last()["musicOnID"], 1);
    EXPECT_EQ(second.last()["stored"]["WhiskbotMusic"], "1");
    // Only music was switched back on; the effect setting must keep its stored 0.
    EXPECT_EQ(second.last()["effectOnID"], 0);
}

// The panel is closed by a raw press and release instead of a tap on a named object, because the
// position is what matters. Heights count up from the bottom edge, so 1800 lies near the top of a
// 1920-pixel screen, on the backdrop.
TEST(FlowScenario, SettingsPanelOpensAndClosesOnItsBackdrop) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kToMenu) + R"(
        40 tap Canvas/MenuView/Setting
        50 query Canvas/MenuView/SettingPanel
        60 down 540 1800
        61 up
        70 query Canvas/MenuView/SettingPanel
    )", Frames(80));
    auto q = run.queries("Canvas/MenuView/SettingPanel");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0]["active"], true);
    EXPECT_EQ(q[1]["active"], false);
}

}  // namespace
