// Whole runs through the built game: the first jump, gestures, revives, giving
// up, restarting, and the self-playing soak.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "scenario/GameRun.h"
#include "engine/storage/Settings.h"

namespace {

// Into a run: the start screen, then the menu's play button (the run's first
// hop lands on floor 1 about a second later).
const char* kIntoRun = R"(
    15 tap Canvas/StartScreen
    25 tap Canvas/MenuView/Play
)";

// Stored settings before the game starts: the date matches --now so the
// daily reset leaves them alone.
void Seed(const TempDir& dir, const std::vector<std::pair<std::string, int>>& keys) {
    Settings store;
    ASSERT_TRUE(store.Open(dir / "settings.db"));
    store.SetInt("WhisbotDate", 20260105);
    for (auto& [k, v] : keys) store.SetInt(k, v);
    store.Close();
}

const nlohmann::json& DumpAt(const GameRun& run, int frame) {
    for (auto& d : run.lines)
        if (d.contains("frame") && d["frame"] == frame) return d;
    static const nlohmann::json none;
    ADD_FAILURE() << "no dump at frame " << frame;
    return none;
}

TEST(FieldPlayerScenario, TheFirstJumpLandsOnFloor1AndScores1) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kIntoRun) + "30 dump\n150 dump\n", Frames(160));
    ASSERT_EQ(run.exitCode, 0);
    const auto& before = DumpAt(run, 30);
    EXPECT_EQ(before["gameState"], "PLAY");
    EXPECT_EQ(before["currentScore"], 0);
    EXPECT_GT(before["player"]["vy"].get<double>(), 0);
    const auto& after = DumpAt(run, 150);
    EXPECT_EQ(after["currentScore"], 1);
    EXPECT_EQ(after["player"]["currentLineID"], 1);
    EXPECT_EQ(after["player"]["state"], "idle");
    EXPECT_TRUE(GameErrors(after).empty()) << GameErrors(after);
}

TEST(FieldPlayerScenario, AHorizontalDragReleasesIntoIdle) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kIntoRun) + R"(
        150 down 540 1000
        152 move 700 1000
        154 move 900 1000
        156 up
        170 dump
    )", Frames(172));
    ASSERT_EQ(run.exitCode, 0);
    const auto& d = DumpAt(run, 170);
    EXPECT_EQ(d["player"]["state"], "idle");
    EXPECT_EQ(d["player"]["currentLineID"], 1);
    EXPECT_NEAR(d["player"]["vy"].get<double>(), 0, 1e-3);
}

TEST(FieldPlayerScenario, SlidingOffTheScreenFiresTheJump) {
    TempDir dir;
    GameRun run = RunGame(dir, std::string(kIntoRun) + R"(
        150 down 540 700
        152 move 540 300
        154 move 540 -5
        156 dump
        300 dump
    )", Frames(302));
    ASSERT_EQ(run.exitCode, 0);
    const auto& fired = DumpAt(run, 156);
    EXPECT_EQ(fired["player"]["state"], "jump");
    EXPECT_GT(fired["player"]["vy"].get<double>(), 10);
    // A full pull climbs one floor.
    EXPECT_EQ(DumpAt(run, 300)["currentScore"], 2);
}

// A full pull from floor 1 to floor 2; standing there wakes the bottom
// enemy after 4 s, which rises and ends the life (about frame 650); the
// game-over screen follows 1.5 s later.
const char* kLingerOnFloor2 = R"(
    150 down 540 700
    152 move 540 300
    156 up
)";

TEST(FieldPlayerScenario, ARunWithAReviveCardRevivesAtOnce) {
    TempDir dir;
    Seed(dir, {{"WhiskbotCheat", 1}});
    GameRun run = RunGame(dir, std::string(kIntoRun) + kLingerOnFloor2 +
                                   "100 tap Canvas/GameView/Cheat/ReviveCard\n110 dump\n900 dump\n",
                          Frames(902));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(DumpAt(run, 110)["playerReviveCard"], 1);
    const auto& d = DumpAt(run, 900);
    EXPECT_EQ(d["playerReviveCard"], 0);
    EXPECT_EQ(d["gameState"], "PLAY");
    EXPECT_EQ(d["player"]["deadScore"], 2);
    EXPECT_EQ(d["canUseAdsCount"], 0);
    EXPECT_EQ(d["player"]["state"], "idle");
    EXPECT_TRUE(GameErrors(d).empty()) << GameErrors(d);
}

TEST(FieldPlayerScenario, AGoldReviveCosts20) {
    TempDir dir;
    Seed(dir, {{"WhiskbotCheat", 1}, {"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 100}});
    GameRun run = RunGame(dir, std::string(kIntoRun) + kLingerOnFloor2 + R"(
        100 tap Canvas/GameView/Cheat/AddScore
        850 dump
        850 query Canvas/OverView/BG/AdPanel
        860 tap Canvas/OverView/BG/AdPanel/WatchAds
        870 dump
    )", Frames(872));
    ASSERT_EQ(run.exitCode, 0);
    const auto& offer = DumpAt(run, 850);
    EXPECT_EQ(offer["gameState"], "OVER");
    EXPECT_EQ(offer["needReviveMoney"], 20);
    EXPECT_EQ(run.query("Canvas/OverView/BG/AdPanel")["active"], true);
    const auto& d = DumpAt(run, 870);
    EXPECT_EQ(d["gameState"], "PLAY");
    EXPECT_EQ(d["gold"], 80);
    EXPECT_EQ(d["stored"]["WhiskbotGoldCoin"], "80");
    EXPECT_EQ(d["canUseAdsCount"], 1);
    EXPECT_EQ(d["currentScore"], 22);
}

TEST(FieldPlayerScenario, GivingUpShowsTheResultsAddsTheGoldAndRestartStartsARun) {
    TempDir dir;
    Seed(dir, {{"WhiskbotCheat", 1}, {"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 100}});
    GameRun run = RunGame(dir, std::string(kIntoRun) + kLingerOnFloor2 + R"(
        100 tap Canvas/GameView/Cheat/AddScore
        860 tap Canvas/OverView/BG/AdPanel/GiveUp
        870 dump
        870 query Canvas/OverView/BG/OverPanel
        1100 dump
        1110 tap Canvas/OverView/BG/OverPanel/Restart
        1120 dump
    )", Frames(1122));
    ASSERT_EQ(run.exitCode, 0);
    const auto& results = DumpAt(run, 870);
    EXPECT_EQ(run.query("Canvas/OverView/BG/OverPanel")["active"], true);
    // 22 floors: four bonus coins.
    EXPECT_EQ(results["stored"]["WhiskbotGoldCoin"], "104");
    EXPECT_EQ(results["stored"]["WhiskbotBestScore"], "22");
    EXPECT_EQ(results["checkOutDone"], false);
    EXPECT_EQ(DumpAt(run, 1100)["checkOutDone"], true);
    const auto& again = DumpAt(run, 1120);
    EXPECT_EQ(again["gameState"], "PLAY");
    EXPECT_EQ(again["currentScore"], 0);
    EXPECT_EQ(again["canUseAdsCount"], 0);
    EXPECT_TRUE(GameErrors(again).empty()) << GameErrors(again);
}

// One self-playing process: the best score of every run it played (the run
// in progress at the end included) and its last state line.
struct Autoplay {
    int exitCode = -1;
    std::vector<int> runBest;
    nlohmann::json final;
};

Autoplay RunAutoplay(const TempDir& dir, int frames, int seed) {
    Autoplay a;
    std::string script = dir / "dumps.txt";
    {
        std::ofstream out(script);
        for (int f = 0; f < frames; f += 20) out << f << " dump\n";
    }
    int best = 0, last = 0;
    a.exitCode = StreamGame(dir,
                            "--autoplay --frames " + std::to_string(frames) + " --seed " + std::to_string(seed) +
                                " --now \"2026-01-05 10:00:00\" --script " + script,
                            [&](const nlohmann::json& j) {
                                if (!j.contains("currentScore")) return;
                                int score = j["currentScore"];
                                if (score == 0 && last > 0) {  // a new run
                                    a.runBest.push_back(best);
                                    best = 0;
                                }
                                best = std::max(best, score);
                                last = score;
                                a.final = j;
                            });
    a.runBest.push_back(best);
    return a;
}

// The self-playing soak: 20,000 frames over four processes and their runs,
// no error line, no crash, and a good share of runs climb past floor 20
// (more than a third: since the walls ride with the camera, enemies high up
// stay on screen and the upper climb is as hard as designed).
TEST(FieldPlayerScenario, AutoplaySoak) {
    std::vector<int> bests;
    for (int seed : {11, 12, 13, 14}) {
        TempDir dir;
        Autoplay a = RunAutoplay(dir, 5000, seed);
        EXPECT_EQ(a.exitCode, 0) << seed;
        EXPECT_TRUE(GameErrors(a.final).empty()) << seed << " " << GameErrors(a.final);
        EXPECT_EQ(a.final["frame"], 4980) << seed;
        bests.insert(bests.end(), a.runBest.begin(), a.runBest.end());
    }
    int past20 = 0;
    for (int b : bests) past20 += b >= 20;
    EXPECT_GT(past20 * 3, int(bests.size())) << ::testing::PrintToString(bests);
}

}  // namespace
