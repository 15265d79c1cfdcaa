// A caption under a menu button is part of the button: a tap on the word
// does what a tap on the button does.
#include <gtest/gtest.h>

#include <string>

#include "scenario/GameRun.h"

namespace {

TEST(CaptionTapScenario, ATapOnAMenuCaptionPressesItsButton) {
    const struct {
        const char* caption;
        const char* opens;  // an object that is then active, or null: the run starts
    } cases[] = {
        {"Canvas/MenuView/Play/Text", nullptr},
        {"Canvas/MenuView/Skin/Text", "Canvas/SkinPanel"},
        {"Canvas/MenuView/Wheel/Text", "Canvas/MenuView/WheelBetPanel"},
        {"Canvas/MenuView/Gift7Day/Text", "Canvas/MenuView/7DayGiftPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TempDir dir;
        std::string script = std::string("15 tap Canvas/StartScreen\n40 tap ") + c.caption + "\n70 dump\n";
        if (c.opens) script += std::string("70 query ") + c.opens + "\n";
        GameRun run = RunGame(dir, script, Frames(72));
        ASSERT_EQ(run.exitCode, 0);
        if (c.opens) {
            EXPECT_EQ(run.query(c.opens)["active"], true);
        } else {
            EXPECT_EQ(run.dumps().front()["fsmState"], "Play");
        }
    }
}

}  // namespace
