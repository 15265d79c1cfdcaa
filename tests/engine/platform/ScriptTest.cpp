#include <gtest/gtest.h>

#include "engine/platform/Script.h"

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
        "19 quit\n",
        "s.txt");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.commands.size(), 11u);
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
        {"1 tap\n", "s.txt:1: tap needs a PATH"},
        {"1 key home\n", "s.txt:1: key supports only 'back'"},
        {"1 clock 5\n", "s.txt:1: clock needs +S or -S"},
        {"-1 up\n", "s.txt:1: expected a frame number, got '-1'"},
        {"7\n", "s.txt:1: missing command"},
    };
    for (const auto& c : cases) {
        ScriptParse p = ParseScript(c.text, "s.txt");
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_EQ(p.error, c.error) << c.text;
    }
}
