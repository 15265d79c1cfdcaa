// The results after a lost run: why no gold revive was offered, and the
// double-gold button that has no action.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"

using namespace fieldrun;

namespace {
const std::string kOver = "Canvas/OverView/BG/OverPanel";

struct NoteCase {
    const char* name;
    const char* language;
    int best, gold;
    bool giveUp;       // the offer shows and the player declines it
    const char* note;  // nullptr: no note
};

// The run ends at 27 floors (the debug panel adds 20 to the climb) with
// no revive used, so a gold revive would cost 20.
TEST(ResultsScenario, AQualifyingRunShortOfGoldSaysWhatTheReviveCosts) {
    const NoteCase cases[] = {
        {"short-en", "en", 10, 5, false, "No revive: it costs 20 gold and you had 5."},
        {"short-zh", "zh-CN", 10, 5, false, "无法复活：复活需要20金币，你只有5金币。"},
        {"declined", "en", 10, 30, true, nullptr},
        {"low-best", "en", 3, 5, false, nullptr},
    };
    const std::filesystem::path keep = std::filesystem::path(WHISKBOT_SHOTS_DIR) / "results";
    std::filesystem::create_directories(keep);
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SeedStore(dir, {{"WhiskbotBestScore", c.best}, {"WhiskbotGoldCoin", c.gold}});
        std::string script = FallOffTheHalfFloor() + "100 tap Canvas/GameView/Cheat/AddScore\n" +
                             (c.giveUp ? "815 tap Canvas/OverView/BG/AdPanel/GiveUp\n" : "") + "1000 query " + kOver +
                             "/ReviveNote\n1000 query " + kOver + "/IMG2/AdsGoldx2\n1000 dump\n";
        RunOptions o = Frames(1001).Language(c.language).Screenshot(dir / "shot.png");
        o.seed = kHalfFloorSeed;
        GameRun run = RunGame(dir, script, o);
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(DumpAt(run, 1000)["gameState"], "OVER");
        ASSERT_EQ(DumpAt(run, 1000)["currentScore"], 27);
        const nlohmann::json note = run.query(kOver + "/ReviveNote");
        EXPECT_EQ(note["active"], c.note != nullptr);
        if (c.note) {
            EXPECT_EQ(note["text"], c.note);
        }
        EXPECT_EQ(run.query(kOver + "/IMG2/AdsGoldx2")["interactable"], false) << "a button with no action";
        std::filesystem::copy_file(dir / "shot.png", keep / (std::string(c.name) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}
}  // namespace
