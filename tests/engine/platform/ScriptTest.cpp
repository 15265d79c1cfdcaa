/*
 * Tests input scripts in the three steps they go through: LoadScript reads a file, ParseScript
 * turns its text into commands, and CheckClockJumps follows the clock through those commands.
 * Parsing judges each line by itself, so a jump that is too large only in view of the start time
 * or of other jumps passes it and is caught by the last step. Errors begin with the file name,
 * followed by the line number where one applies.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/core/Clock.h"
#include "engine/platform/Script.h"

// The "10 up" line is written before those for frames 2 and 3 yet ends up at index 2, after them.
// Commands on the same frame keep their line order: dump and settle are both on 18, and settle
// comes second, at index 10. Comments and blank lines give no command.
TEST(Script, ParsesEveryCommandInFrameOrder) {
    ScriptParse p = ParseScript(
        "# a comment line\n"
        "10 up\n"
        "2 down 540 300.5   # trailing comment\n"
        "3 move 540 100\n"
        "12 tap MenuPanel/PlayBtn\n"
        "13 key back\n"
        "14 background\n"
        "15 foreground\n"
        "16 clock +86400\n"
        "17 query Canvas/PausePanel\n"
        "18 dump\n"
        "\n"
        "18 settle\n"
        "19 quit\n",
        "s.txt");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.commands.size(), 12u);
    EXPECT_EQ(p.commands[10].kind, ScriptCommand::Settle);
    EXPECT_EQ(p.commands[0].kind, ScriptCommand::Down);
    EXPECT_EQ(p.commands[0].y, 300.5f);
    EXPECT_EQ(p.commands[2].kind, ScriptCommand::Up);
    EXPECT_EQ(p.commands[3].path, "MenuPanel/PlayBtn");
    EXPECT_EQ(p.commands[7].seconds, 86400.0);
    EXPECT_EQ(p.commands.back().kind, ScriptCommand::Quit);
}

TEST(Script, ReportsFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x down 1 2\n", "s.txt:1: expected a frame number, got 'x'"},
        {"1 down 1 2\n\n3 jump\n", "s.txt:3: unknown command 'jump'"},
        {"1 down 1\n", "s.txt:1: down needs X Y"},
        {"1 move a b\n", "s.txt:1: move needs X Y"},
        {"1 up 3\n", "s.txt:1: up takes no arguments"},
        {"1 settle 5\n", "s.txt:1: settle takes no arguments"},
        {"1 tap\n", "s.txt:1: tap needs a PATH"},
        {"1 key home\n", "s.txt:1: key supports only 'back'"},
        {"1 clock 5\n", "s.txt:1: clock needs +S or -S"},
        {"1 clock +-5\n", "s.txt:1: clock needs +S or -S"},
        {"1 clock +\n", "s.txt:1: clock needs +S or -S"},
        {"1 clock +nan\n", "s.txt:1: clock needs a finite number of seconds, got '+nan'"},
        {"1 clock -inf\n", "s.txt:1: clock needs a finite number of seconds, got '-inf'"},
        {"1 clock +1e400\n", "s.txt:1: clock needs a finite number of seconds, got '+1e400'"},
        {"1 clock +1e300\n", "s.txt:1: clock +1e300 leaves the years 1970 to 9999"},
        {"1 clock -1e13\n", "s.txt:1: clock -1e13 leaves the years 1970 to 9999"},
        {"1 down nan 5\n", "s.txt:1: down needs X Y"},
        {"1 move 5 inf\n", "s.txt:1: move needs X Y"},
        {"99999999999999999999 up\n", "s.txt:1: expected a frame number, got '99999999999999999999'"},
        {"-1 up\n", "s.txt:1: expected a frame number, got '-1'"},
        {"7\n", "s.txt:1: missing command"},
    };
    for (const auto& c : cases) {
        ScriptParse p = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.error, c.error) << c.text;
    }
}

TEST(Script, ClockJumpsMustKeepTheClockWithinItsYears) {
    double start = 0;
    ASSERT_TRUE(Clock::Parse("2026-01-05 10:00:00", start));
    // Seconds left before the clock's last moment; the cases place their jumps a few seconds from
    // it.
    const double toEnd = Clock::MaxSeconds() - start;
    struct Case {
        std::string text;
        // With 0, frames add no time and the jumps alone move the clock.
        double frameSeconds;
        std::string error;  // "" when the script is fine
    };
    const Case cases[] = {
        {"5 clock +86400\n9 clock -86400\n", 1.0 / 60, ""},
        {"5 clock -1767607200\n", 0, ""},  // lands on 1970-01-01 00:00 exactly
        {"5 clock -1767607201\n", 0, "s.txt:1: clock jump to before 1970, outside the clock's years"},
        // Jumps add up, in frame order, whatever the order of the lines.
        {"# far ahead\n9 clock +" + std::to_string(toEnd - 10) + "\n3 clock +50\n", 0,
         "s.txt:2: clock jump to after 9999, outside the clock's years"},
        {"9 clock +" + std::to_string(toEnd - 100) + "\n3 clock +50\n", 0, ""},
        // Frame time counts when frames are fixed: 6000 frames of 1/60 s add 100 s.
        {"5999 clock +" + std::to_string(toEnd - 50) + "\n", 1.0 / 60,
         "s.txt:1: clock jump to after 9999, outside the clock's years"},
        {"1000 clock +" + std::to_string(toEnd - 50) + "\n", 1.0 / 60, ""},
        {"5999 clock +" + std::to_string(toEnd - 50) + "\n", 0, ""},
        // The last frame an int64 holds: the clock after it is far past 9999.
        {"9223372036854775807 clock +1\n", 1.0 / 60, "s.txt:1: clock jump to after 9999, outside the clock's years"},
        {"9223372036854775807 clock +1\n", 0, ""},
    };
    for (const Case& c : cases) {
        ScriptParse p = ParseScript(c.text, "s.txt");
        // These texts must all parse, so any error comes from the jump check.
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(CheckClockJumps(p.commands, "s.txt", start, c.frameSeconds), c.error) << c.text;
    }
}

TEST(Script, AFolderIsNoScript) {
    TempDir dir;
    ScriptParse p = LoadScript(dir.path.string());
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, dir.path.string() + ": is a folder, not a file");
    ScriptParse missing = LoadScript(dir / "none.txt");
    EXPECT_EQ(missing.error, dir / "none.txt" + ": cannot be read: No such file or directory");
    // Opening the stream creates an empty file, and a script without commands is accepted.
    std::ofstream(dir / "empty.txt");
    EXPECT_TRUE(LoadScript(dir / "empty.txt").ok);
}
