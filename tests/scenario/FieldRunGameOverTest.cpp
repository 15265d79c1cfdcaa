// The end of a life through the built game: falling back onto a lower floor,
// the revive card, gold revives and their rising price, giving up with the
// score bonus, and restarting from the results.
#include <gtest/gtest.h>

#include <string>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using namespace fieldrun;

namespace {

const char* kAdPanel = "Canvas/OverView/BG/AdPanel";
const char* kOverPanel = "Canvas/OverView/BG/OverPanel";
const char* kGoldText = "Canvas/GlobleGold/Text";

// The half floor's left anchor is the screen's left edge; a revive on a half
// floor stands halfway between it and the centre.
constexpr double kHalfFloorReviveX = -5.4 / 2;

RunOptions HalfFloorRun(int frames) {
    RunOptions o = Frames(frames);
    o.seed = kHalfFloorSeed;
    return o;
}

// Invulnerable, so neither enemies nor the bottom enemy can end the life:
// the touch on floor 6 does, because the player stands on floor 7.
TEST(FieldRunGameOver, FallingBackOntoALowerFloorEndsTheRun) {
    TempDir dir;
    SeedStore(dir, {});
    GameRun run = RunGame(dir, FallOffTheHalfFloor() + DumpsEvery(kStandingOnHalfFloor, 830, 2) +
                                   "830 query " + kOverPanel + "\n830 query " + kAdPanel + "\n",
                          HalfFloorRun(832));
    ASSERT_EQ(run.exitCode, 0);

    const auto& standing = DumpAt(run, kStandingOnHalfFloor);
    ASSERT_EQ(standing["player"]["currentLineID"], kHalfFloor) << "the climb no longer reaches the half floor";
    ASSERT_EQ(standing["isHero"], true);
    bool halfFloorLeft = false;
    for (auto& f : standing["floors"])
        if (f["id"] == kHalfFloor) halfFloorLeft = f["half"] == true && f["side"] == "left";
    ASSERT_TRUE(halfFloorLeft) << "seed 1 no longer lays a left half floor as floor 7";

    int died = FirstFrame(run, kStandingOnHalfFloor, [](auto& d) { return d["player"]["state"] == "dead"; });
    ASSERT_GT(died, kOffTheHalfFloor.frame);
    const auto& death = DumpAt(run, died);
    // Dead on touching floor 6: right at its height, still playing the
    // death sequence, nothing gained.
    EXPECT_NEAR(death["player"]["y"].get<double>(), FloorY(standing, kHalfFloor - 1) + 1, 0.6);
    EXPECT_EQ(death["gameState"], "PLAY");
    EXPECT_EQ(death["currentScore"], kHalfFloor);
    EXPECT_EQ(death["player"]["currentLineID"], kHalfFloor);
    // The player falls through everything while dead; the game-over screen
    // follows 1.5 s (90 frames) after the touch.
    int over = FirstFrame(run, died, [](auto& d) { return d["gameState"] == "OVER"; });
    EXPECT_NEAR(over - died, 90, 4);
    EXPECT_LT(DumpAt(run, over - 2)["player"]["y"].get<double>(), FloorY(standing, kHalfFloor - 2));
    // No best to revive against: straight to the results.
    EXPECT_EQ(run.query(kAdPanel)["active"], false);
    EXPECT_EQ(run.query(kOverPanel)["active"], true);
    const auto& end = run.last();
    EXPECT_EQ(end["stored"]["WhiskbotBestScore"], "7");
    EXPECT_EQ(end["stored"]["WhiskbotTodayLastScore"], "7");
    EXPECT_TRUE(GameErrors(end).empty()) << GameErrors(end);
}

TEST(FieldRunGameOver, ARunWithAReviveCardRevivesAtOnce) {
    TempDir dir;
    // A best and gold that would also qualify for a gold revive: the card
    // goes first and costs nothing.
    SeedStore(dir, {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 50}});
    GameRun run = RunGame(dir, FallOffTheHalfFloor() + "45 tap Canvas/GameView/Cheat/ReviveCard\n" +
                                   DumpsEvery(kStandingOnHalfFloor, 900, 1) + "880 query " + kAdPanel + "\n",
                          HalfFloorRun(902));
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(DumpAt(run, kStandingOnHalfFloor)["playerReviveCard"], 1);
    int died = FirstFrame(run, kStandingOnHalfFloor, [](auto& d) { return d["player"]["state"] == "dead"; });
    ASSERT_GT(died, 0);
    int back = FirstFrame(run, died, [](auto& d) { return d["player"]["state"] == "idle"; });
    ASSERT_GT(back, died);
    // At once: the frame the death sequence ends, never a frame of the offer.
    EXPECT_NEAR(back - died, 90, 4);
    for (int f = died; f <= back; ++f) EXPECT_EQ(DumpAt(run, f)["gameState"], "PLAY") << "frame " << f;
    const auto& revived = DumpAt(run, back);
    EXPECT_EQ(revived["playerReviveCard"], 0);
    EXPECT_EQ(revived["canUseAdsCount"], 0);
    EXPECT_EQ(revived["gold"], 50);
    EXPECT_EQ(revived["player"]["deadScore"], kHalfFloor);
    // Back above the floor it died on, a half floor: halfway to its anchor.
    EXPECT_NEAR(revived["player"]["x"].get<double>(), kHalfFloorReviveX, 0.05);
    EXPECT_EQ(revived["player"]["currentLineID"], kHalfFloor);
    // Nothing hostile or collectable is left below 6 above the floor.
    double clearTo = FloorY(DumpAt(run, kStandingOnHalfFloor), kHalfFloor) + 6;
    for (auto& e : revived["enemies"]) EXPECT_GE(e["y"].get<double>(), clearTo) << e;
    // (The single revive-card object is not one of the swept pickups; the
    // debug button shows it wherever it last stood.)
    for (auto& p : revived["pickups"])
        if (p["kind"] != "ReviveCard") {
            EXPECT_GE(p["y"].get<double>(), clearTo) << p;
        }

    const auto& later = DumpAt(run, 900);
    EXPECT_EQ(later["gameState"], "PLAY");
    EXPECT_EQ(later["player"]["state"], "idle");
    EXPECT_NEAR(later["player"]["y"].get<double>(), FloorY(later, kHalfFloor) + 1, 0.3);
    EXPECT_EQ(run.query(kAdPanel)["active"], false);
    EXPECT_TRUE(GameErrors(later).empty()) << GameErrors(later);
}

// 50 gold: the first revive costs 20; the second would cost 40, more than the
// 30 left, so the second death goes straight to the results.
TEST(FieldRunGameOver, AGoldReviveCosts20AndTheNextOneMore) {
    TempDir dir;
    SeedStore(dir, {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 50}});
    std::string script = FallOffTheHalfFloor() + DumpsEvery(kFirstDeathOver, 1300, 5) + "812 query " + kAdPanel +
                         "\n815 tap Canvas/OverView/BG/AdPanel/WatchAds\n" +
                         // From the revive spot, the same weak jump off the open end.
                         "900 down 540 800\n902 move 465 725\n904 move 390 650\n906 up\n" + "1100 query " +
                         kAdPanel + "\n1100 query " + kOverPanel + "\n";
    GameRun run = RunGame(dir, script, HalfFloorRun(1302));
    ASSERT_EQ(run.exitCode, 0);

    const auto& offer = DumpAt(run, 810);
    ASSERT_EQ(offer["gameState"], "OVER");
    EXPECT_EQ(offer["needReviveMoney"], 20);
    EXPECT_EQ(offer["gold"], 50);
    EXPECT_EQ(run.queries(kAdPanel).at(0)["active"], true);

    const auto& revived = DumpAt(run, 820);
    EXPECT_EQ(revived["gameState"], "PLAY");
    EXPECT_EQ(revived["player"]["state"], "idle");
    EXPECT_EQ(revived["gold"], 30);
    EXPECT_EQ(revived["stored"]["WhiskbotGoldCoin"], "30");
    EXPECT_EQ(revived["canUseAdsCount"], 1);
    EXPECT_EQ(revived["currentScore"], kHalfFloor);
    EXPECT_NEAR(revived["player"]["x"].get<double>(), kHalfFloorReviveX, 0.05);

    int secondOver = FirstFrame(run, 900, [](auto& d) { return d["gameState"] == "OVER"; });
    ASSERT_GT(secondOver, 900) << "the second fall did not end the life";
    const auto& end = DumpAt(run, 1300);
    EXPECT_EQ(end["needReviveMoney"], 40);
    EXPECT_EQ(end["canUseAdsCount"], 1);
    EXPECT_EQ(run.queries(kAdPanel).at(1)["active"], false);
    EXPECT_EQ(run.query(kOverPanel)["active"], true);
    // Given up at 7 floors: 30 left plus one bonus coin.
    EXPECT_EQ(end["stored"]["WhiskbotGoldCoin"], "31");
    EXPECT_TRUE(GameErrors(end).empty()) << GameErrors(end);
}

// 27 floors (20 of them from the debug panel) and no coins collected: giving
// up shows the results, adds 27 / 5 = 5 coins with a count-up and stores the
// new best; restart then starts a new run at once.
TEST(FieldRunGameOver, GivingUpShowsTheResultsAddsTheGoldAndRestartStartsARunAtOnce) {
    TempDir dir;
    SeedStore(dir, {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 30}});
    std::string script = FallOffTheHalfFloor() + "100 tap Canvas/GameView/Cheat/AddScore\n" +
                         "815 tap Canvas/OverView/BG/AdPanel/GiveUp\n" + DumpsEvery(810, 830, 1) + "817 query " +
                         kOverPanel + "\n817 query " + kAdPanel + "\n817 query " + kGoldText + "\n817 query " +
                         kOverPanel + "/CurrentScore\n817 query " + kOverPanel + "/CurrentBestScoreIMG\n" +
                         "1000 query " + kGoldText + "\n1000 dump\n1010 tap " + kOverPanel + "/Restart\n" +
                         DumpsEvery(1011, 1120, 1);
    GameRun run = RunGame(dir, script, HalfFloorRun(1122));
    ASSERT_EQ(run.exitCode, 0);

    ASSERT_EQ(DumpAt(run, 810)["currentScore"], 27);
    ASSERT_EQ(DumpAt(run, 810)["needReviveMoney"], 20);
    const auto& results = DumpAt(run, 817);
    EXPECT_EQ(results["gameState"], "OVER");
    EXPECT_EQ(run.query(kOverPanel)["active"], true);
    EXPECT_EQ(run.query(kAdPanel)["active"], false);
    EXPECT_EQ(run.query(std::string(kOverPanel) + "/CurrentScore")["text"], "27");
    EXPECT_EQ(run.query(std::string(kOverPanel) + "/CurrentBestScoreIMG")["active"], true);
    EXPECT_EQ(results["stored"]["WhiskbotGoldCoin"], "35");
    EXPECT_EQ(results["stored"]["WhiskbotBestScore"], "27");
    EXPECT_EQ(results["stored"]["WhiskbotTodayBestScore"], "27");
    EXPECT_EQ(results["checkOutDone"], false);
    // The counter starts from the old total and counts up to the new one.
    auto gold = run.queries(kGoldText);
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_EQ(gold[0]["text"], "30");
    EXPECT_EQ(gold[1]["text"], "35");
    EXPECT_EQ(DumpAt(run, 1000)["checkOutDone"], true);

    // The reload happens at the end of the tap's frame; the new scene starts
    // the run in its first frames, with the start hop and no menu.
    int playing = FirstFrame(run, 1011, [](auto& d) { return d["gameState"] == "PLAY"; });
    ASSERT_GT(playing, 0);
    EXPECT_LE(playing - 1011, 2);
    const auto& again = DumpAt(run, playing);
    EXPECT_EQ(again["currentScore"], 0);
    EXPECT_EQ(again["canUseAdsCount"], 0);
    EXPECT_EQ(again["player"]["currentLineID"], 0);
    EXPECT_EQ(again["player"]["state"], "jump");
    EXPECT_EQ(again["needRestartStatic"], false);
    // A restart is not a start from the menu: no second start event.
    EXPECT_EQ(Count(again["events"], "button_click_gamestart"), 1);
    for (int f = 1011; f <= 1120; ++f) EXPECT_NE(DumpAt(run, f)["fsmState"], "Menu") << "frame " << f;
    const auto& landed = DumpAt(run, 1120);
    EXPECT_EQ(landed["currentScore"], 1);
    EXPECT_EQ(landed["player"]["currentLineID"], 1);
    EXPECT_EQ(landed["stored"]["WhiskbotGoldCoin"], "35");
    EXPECT_TRUE(GameErrors(landed).empty()) << GameErrors(landed);
}

}  // namespace
