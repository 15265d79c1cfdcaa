// What the panels say in the place of a control that has nothing to do: the
// seven-day gift once today's is taken, the store's price pill of a look the
// player has.
#include <gtest/gtest.h>

#include <string>

#include "scenario/GameRun.h"

namespace {

// Checks panel texts by pairing two views of one frame: a query gives a node's text, and a layout
// tells whether the node was drawn. Drawn picks a layout by its position among the printed
// layouts, not by frame, so adding a layout step to a script shifts the indexes after it. An index
// past the last layout gives false, the same as a node that was not drawn.
bool Drawn(const GameRun& run, int layoutIndex, const std::string& path) {
    int seen = 0;
    for (auto& l : run.lines) {
        if (!l.contains("layout") || seen++ != layoutIndex) continue;
        for (auto& n : l["layout"]["nodes"])
            if (n["path"] == path) return true;
    }
    return false;
}

TEST(PanelNotesScenario, TheSevenDayGiftSaysWhenTheNextComesOnceTodaysIsTaken) {
    TempDir dir;
    const std::string note = "Canvas/MenuView/7DayGiftPanel/NextGift";
    // Layout 0 is from frame 60, before the gift is taken at 62, and layout 1 from frame 80, after
    // it.
    GameRun run = RunGame(dir,
                          "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Gift7Day\n60 layout\n"
                          "62 tap Canvas/MenuView/7DayGiftPanel/GetGoldBtn\n80 layout\n80 query " +
                              note + "\n",
                          Frames(82));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FALSE(Drawn(run, 0, note)) << "the Collect button is there";
    EXPECT_TRUE(Drawn(run, 1, note));
    EXPECT_EQ(run.query(note)["text"], "Come back tomorrow for the next gift");
}

TEST(PanelNotesScenario, TheLookInUseSaysSoInsteadOfAPrice) {
    TempDir dir;
    // Ends without a number on purpose: adding "0/Price" or "1/Price" gives the paths under Item0
    // and Item1.
    const std::string pill = "Canvas/SkinPanel/SkinView/Group0/Item";
    GameRun run = RunGame(dir,
                          "15 tap Canvas/StartScreen\n40 tap Canvas/MenuView/Skin\n70 query " + pill +
                              "0/Price/NeedMoney\n70 query " + pill + "1/Price/NeedMoney\n70 layout\n",
                          Frames(72));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.query(pill + "0/Price/NeedMoney")["text"], "In use");
    EXPECT_FALSE(Drawn(run, 0, pill + "0/Price/Coin"));
    EXPECT_NE(run.query(pill + "1/Price/NeedMoney")["text"], "In use");
}

}  // namespace
