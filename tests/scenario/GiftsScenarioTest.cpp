// The wheel, the seven-day calendar and the timed gift through the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using fieldrun::DumpAt;

namespace {

// Drives the built game through its free rewards: each test writes a script of frame-stamped
// steps, runs it with RunGame in a fresh folder and checks the JSON lines that come back. The
// steps rely on their frame gaps, since a tap must come after the panel it needs has opened and a
// dump after the effect it records. Dumps are read by position in script order, with the exit dump
// last, or by frame through DumpAt. Moving a step therefore means checking the frames after it,
// the run's length and the indexes used in the checks.
const char* kToMenu = "20 tap Canvas/StartScreen\n";
const char* kWheel = "Canvas/MenuView/WheelBetPanel";

// Back to the menu through the pause panel: the scene reloads and the
// controller computes today's date again.
std::string ReloadThroughPause(int f) {
    // The taps fall at f, f + 20 and f + 40, so a caller keeps that span free of other steps and
    // leaves time after it for the reload.
    return std::to_string(f) + " tap Canvas/MenuView/Play\n" + std::to_string(f + 20) + " tap Canvas/GameView/Pause\n" +
           std::to_string(f + 40) + " tap Canvas/PausePanel/BackToMain\n";
}

TEST(GiftsScenario, ThreeFreeSpinsThenTheAdvertLabel) {
    TempDir dir;
    std::string script = std::string(kToMenu) + "40 tap Canvas/MenuView/Wheel\n";
    // Each payout opens the reward popup over the wheel (with this seed the
    // cards page); its close control hides it.
    for (int i = 0; i < 3; ++i) {
        // For i = 1, f is 460: spin at 460, dump at 800, close at 805, then 55 frames until the
        // next spin at 860. The dump has to come before the close, because the loop further down
        // expects the popup to be open in it.
        const int f = 60 + i * 400;
        script += std::to_string(f) + " tap " + kWheel + "/WheelBG\n";
        script += std::to_string(f + 340) + " dump\n";
        script += std::to_string(f + 345) + " tap Canvas/GetItem/GetItems/Close\n";
    }
    script += "1400 dump\n";
    script += "1401 query Canvas/MenuView/WheelBetPanel/WheelBG\n";
    GameRun run = RunGame(dir, script, Frames(1410));
    ASSERT_EQ(run.exitCode, 0);
    // This is the exit dump, taken after the third popup was closed, so the counts cover all three
    // spins.
    const nlohmann::json w = run.dumps().back()["wheel"];
    EXPECT_EQ(w["todayFree"], 3);
    EXPECT_EQ(w["todayBet"], 3);
    EXPECT_EQ(w["rdyRound"], false);
    EXPECT_EQ(w["label"], "Spin with an ad\nSpun today: 3");
    for (const auto& d : run.dumps()) {
        // Frames 1400 and 1410 come after the last close at 1205, which leaves the payout dumps at
        // 400, 800 and 1200 to show the popup open.
        if (d["frame"] != 1400 && d["frame"] != 1410) {
            EXPECT_EQ(d["popup"]["open"], true) << d["frame"];
        }
    }
    EXPECT_EQ(run.query("Canvas/MenuView/WheelBetPanel/WheelBG")["interactable"], true) << "the advert spin stays offered";
    // Every prize was paid: cards were added or a look was granted.
    const nlohmann::json stored = run.last()["stored"];
    // Stored values are text, so the count is compared with a string here and with a number in the
    // wheel's state above.
    EXPECT_EQ(stored["WhiskbotOnWheel"], "0");
    EXPECT_EQ(stored["WhiskbotTodayWheel"], "3");
}

// Close or the back key, tried between the press of spin and the start of
// the strip, leaves the wheel open; the strip runs and the prize is paid.
TEST(GiftsScenario, TheWheelStaysOpenFromThePressOfSpinToThePayout) {
    const std::string wheel = kWheel;
    // The second item is wrapped in std::string so that both have one type; a bare literal beside
    // a std::string would not let the list's type be deduced.
    for (const std::string& attempt : {"63 tap " + wheel + "/Close\n", std::string("63 key back\n")}) {
        SCOPED_TRACE(attempt);
        TempDir dir;
        std::string script = std::string(kToMenu) + "40 tap Canvas/MenuView/Wheel\n60 tap " + wheel + "/WheelBG\n" +
                             attempt + "66 query " + wheel + "\n66 query " + wheel + "/Close\n420 dump\n420 query " +
                             wheel + "\n";
        GameRun run = RunGame(dir, script, Frames(430));
        ASSERT_EQ(run.exitCode, 0);
        // The panel is queried at frames 66 and 420: index 0 is its state right after the attempt
        // to close it, index 1 its state after the payout. The size check keeps both indexes in
        // range.
        const std::vector<nlohmann::json> panel = run.queries(wheel);
        ASSERT_EQ(panel.size(), 2u);
        EXPECT_EQ(panel[0]["active"], true) << "the wheel closed while its spin was being prepared";
        EXPECT_EQ(run.query(wheel + "/Close")["interactable"], false);
        EXPECT_EQ(panel[1]["active"], true);
        const nlohmann::json w = DumpAt(run, 420)["wheel"];
        EXPECT_EQ(w["rdyRound"], false) << "the strip never ran";
        EXPECT_EQ(w["wheeling"], 0);
        EXPECT_EQ(DumpAt(run, 420)["popup"]["open"], true) << "the prize was not paid";
    }
}

// Two presses of spin within the preparation spend one free spin for the one prize.
TEST(GiftsScenario, ADoublePressOfSpinSpendsOneFreeSpin) {
    TempDir dir;
    const std::string spin = std::string(kWheel) + "/WheelBG";
    // The query at 63 sits between the presses at 60 and 64, so it shows the button already off
    // when the second press arrives. Had that press counted too, the free spins below would read
    // 2.
    std::string script = std::string(kToMenu) + "40 tap Canvas/MenuView/Wheel\n60 tap " + spin + "\n63 query " + spin +
                         "\n64 tap " + spin + "\n420 dump\n";
    GameRun run = RunGame(dir, script, Frames(430));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.query(spin)["interactable"], false);
    const nlohmann::json w = DumpAt(run, 420)["wheel"];
    EXPECT_EQ(w["todayFree"], 1);
    EXPECT_EQ(w["todayBet"], 1);
    EXPECT_EQ(w["rdyRound"], false);
    EXPECT_EQ(DumpAt(run, 420)["stored"]["WhiskbotTodayFreeWheel"], "1");
}

TEST(GiftsScenario, SevenDaysOfGiftsEndWithTheLook) {
    TempDir dir;
    std::string script = kToMenu;
    int f = 40;
    for (int day = 0; day < 7; ++day) {
        script += std::to_string(f) + " tap Canvas/MenuView/Gift7Day\n";
        script += std::to_string(f + 10) + " tap Canvas/MenuView/7DayGiftPanel/GetGoldBtn\n";
        script += std::to_string(f + 20) + " dump\n";
        script += std::to_string(f + 30) + " tap Canvas/MenuView/7DayGiftPanel/Close\n";
        // The last day stops before the clock step and the reload, so f stays at 940 and the query
        // below, at 980, still sees the seventh day.
        if (day == 6) break;
        script += std::to_string(f + 40) + " clock +86400\n";
        // Within a day's 150 frames the reload taps fall at f + 50, f + 70 and f + 90. The next
        // day starts at f + 150, which leaves 60 frames for the menu to come back.
        script += ReloadThroughPause(f + 50);
        f += 150;
    }
    script += std::to_string(f + 40) + " query Canvas/MenuView/Gift7Day\n";
    GameRun run = RunGame(dir, script, Frames(f + 60));
    ASSERT_EQ(run.exitCode, 0);
    auto dumps = run.dumps();
    ASSERT_GE(dumps.size(), 7u);
    int gold = 0;
    for (int day = 0; day < 6; ++day) {
        // Days one to six pay 20, 30, 40, 50, 60 and 70, so the running totals are 20, 50, 90,
        // 140, 200 and 270. Each day makes one dump, so the day number is also the dump's index.
        // The seventh day is left out of this loop and checked by its stored look instead.
        gold += 20 + 10 * day;
        EXPECT_EQ(dumps[size_t(day)]["gold"], gold) << "day " << day + 1;
        EXPECT_EQ(dumps[size_t(day)]["gift7"]["collected"].size(), size_t(day + 1));
    }
    EXPECT_EQ(gold, 270);
    EXPECT_TRUE(run.last()["stored"].contains("WhiskbotHasSkin_3"));
    EXPECT_EQ(run.query("Canvas/MenuView/Gift7Day")["active"], false);
}

TEST(GiftsScenario, TheTimedGiftCountsDownBetweenResults) {
    TempDir dir;
    // The start hop lands on floor 1; one more pull, then the rising bottom
    // enemy ends the run and the results show by frame 900.
    std::string script = std::string(kToMenu) + "30 tap Canvas/MenuView/Play\n" +
                         "150 down 540 800\n152 move 540 600\n154 move 540 400\n156 up\n" +
                         "900 tap Canvas/OverView/BG/OverPanel/IMG/TakeReWard\n910 dump\n" +
                         "1000 tap Canvas/OverView/BG/OverPanel/Restart\n" +
                         "1130 down 540 800\n1132 move 540 600\n1134 move 540 400\n1136 up\n" +
                         "1900 dump\n1901 clock +30\n1905 dump\n" +
                         "1910 tap Canvas/OverView/BG/OverPanel/IMG/TakeReWard\n1920 dump\n";
    GameRun run = RunGame(dir, script, Frames(1930));
    ASSERT_EQ(run.exitCode, 0);
    // In order, the dumps are: first gift taken (910), second result with the gift still waiting
    // (1900), the same result after the clock moved 30 seconds (1905), and second gift taken
    // (1920).
    auto d = run.dumps();
    ASSERT_GE(d.size(), 4u);
    EXPECT_EQ(d[0]["deadGift"]["index"], 1);
    EXPECT_EQ(d[0]["gold"], 10);
    EXPECT_EQ(d[1]["gameState"], "OVER");
    EXPECT_EQ(d[1]["deadGift"]["interactable"], false);
    const std::string countdown = d[1]["deadGift"]["countdown"];
    // rfind with position 0 can match just at the start, so this is a prefix test: under a minute
    // is left, whatever the seconds are.
    EXPECT_EQ(countdown.rfind("0:0:", 0), 0u) << countdown;
    EXPECT_EQ(d[2]["deadGift"]["interactable"], true);
    EXPECT_EQ(d[3]["deadGift"]["index"], 2);
    EXPECT_EQ(d[3]["gold"], 30);
}

// The rewards' analytics events, each at its moment and in order.
TEST(GiftsScenario, TheirEventsFireWhenTheyHappen) {
    TempDir dir;
    std::string script = std::string(kToMenu) +
                         "40 tap Canvas/MenuView/Wheel\n50 dump\n60 tap Canvas/MenuView/WheelBetPanel/Close\n"
                         "80 tap Canvas/MenuView/Gift7Day\n90 dump\n100 tap Canvas/MenuView/7DayGiftPanel/GetGoldBtn\n"
                         "110 dump\n120 tap Canvas/MenuView/7DayGiftPanel/Close\n"
                         "130 tap Canvas/MenuView/Play\n"
                         "250 down 540 800\n252 move 540 600\n254 move 540 400\n256 up\n"
                         "1000 dump\n1010 tap Canvas/OverView/BG/OverPanel/IMG/TakeReWard\n1020 dump\n";
    GameRun run = RunGame(dir, script, Frames(1030));
    ASSERT_EQ(run.exitCode, 0);
    auto d = run.dumps();
    ASSERT_GE(d.size(), 5u);
    // Returns the last n events in order. With fewer than n it starts at 0, which avoids unsigned
    // wrap-around and makes the comparison fail on length.
    auto tail = [](const nlohmann::json& events, size_t n) {
        std::vector<std::string> out;
        for (size_t i = events.size() >= n ? events.size() - n : 0; i < events.size(); ++i) out.push_back(events[i]);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(tail(d[0]["events"], 1), V({"button_click_gift"}));
    EXPECT_EQ(tail(d[1]["events"], 1), V({"button_click_gaygift"}));
    // Collecting refreshes the calendar, which reports its opening again.
    EXPECT_EQ(tail(d[2]["events"], 2), V({"button_click_getdaygift", "button_click_gaygift"}));
    // Fatal, because the gift tapped at frame 1010 belongs to the results panel and the checks
    // after this one mean nothing if the run had not ended.
    ASSERT_EQ(d[3]["gameState"], "OVER");
    EXPECT_EQ(Count(d[3]["events"], "page_view_jiesuan"), 1);
    EXPECT_EQ(tail(d[4]["events"], 1), V({"button_click_getjsift"}));
}

}  // namespace
