// Screenshots of the play field through the built game: mid-run, the rush,
// the revive offer and the results. Each must show a busy picture and differ
// from the others, with the dumped state confirming what it should show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/FieldRunScript.h"
#include "scenario/GameRun.h"
#include "engine/render/images/Resources.h"
#include "support/ShotColours.h"

using namespace fieldrun;

namespace {

// Share of grid samples whose colour differs clearly between two shots.
double ChangedShare(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return 1;
    int changed = 0, all = 0;
    for (int y = 0; y < a.height; y += 8)
        for (int x = 0; x < a.width; x += 8, ++all) {
            size_t i = size_t((y * a.width + x) * 4);
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(a.Pixels()[i + c]) - int(b.Pixels()[i + c]));
            changed += d > 48;
        }
    return all ? double(changed) / all : 0;
}

struct Shot {
    const char* name;
    std::string script;
    int frames;
    bool debugPanel;  // enabled in the store, with the keys below
    std::vector<std::pair<std::string, int>> store;
    const char* gameState;
    const char* shownPath;  // a UI object the picture must show, or null
};

TEST(FieldRunScreenshot, MidRunRushReviveOfferAndResults) {
    std::string climb = std::string(kIntoRun);
    for (int i = 0; i < 3; ++i) climb += PullScript(kClimbToHalfFloor[size_t(i)]);
    const Shot shots[] = {
        // Standing on floor 4 under floor 5's enemy, cans and coins about.
        {"midrun", climb + "419 dump\n", 420, false, {}, "PLAY", nullptr},
        // The tenth can from the debug panel: the rush flight under way.
        {"rush", std::string(kIntoRun) + "150 tap Canvas/GameView/Cheat/Catcan\n179 dump\n", 180, true, {}, "PLAY",
         nullptr},
        {"offer", FallOffTheHalfFloor() + "819 dump\n819 query Canvas/OverView/BG/AdPanel\n", 820, true,
         {{"WhiskbotBestScore", 10}, {"WhiskbotGoldCoin", 50}}, "OVER", "Canvas/OverView/BG/AdPanel"},
        // After the count-up of the bonus coin.
        {"results", FallOffTheHalfFloor() + "1019 dump\n1019 query Canvas/OverView/BG/OverPanel\n", 1020, true,
         {}, "OVER", "Canvas/OverView/BG/OverPanel"},
    };
    const char* keep = std::getenv("WHISKBOT_KEEP_SHOTS");  // a folder to keep the pictures in
    std::vector<SpritePtr> images;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        if (s.debugPanel) SeedStore(dir, s.store);
        std::string png = dir / (std::string(s.name) + ".png");
        RunOptions o = Frames(s.frames).Screenshot(png);
        o.seed = kHalfFloorSeed;
        GameRun run = RunGame(dir, s.script, o);
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_FALSE(run.dumps().empty());
        const nlohmann::json d = run.dumps().front();
        EXPECT_EQ(d["gameState"], s.gameState);
        EXPECT_TRUE(GameErrors(d).empty()) << GameErrors(d);
        if (s.shownPath) {
            EXPECT_EQ(run.query(s.shownPath)["active"], true);
        }
        if (std::string(s.name) == "midrun") {
            EXPECT_EQ(d["player"]["currentLineID"], 4);
            EXPECT_FALSE(d["enemies"].empty());
            EXPECT_FALSE(d["pickups"].empty());
        }
        if (std::string(s.name) == "rush") {
            EXPECT_EQ(d["player"]["isRush"], true);
        }
        if (keep) std::filesystem::copy_file(png, std::string(keep) + "/" + s.name + ".png",
                                             std::filesystem::copy_options::overwrite_existing);
        SpritePtr img = LoadShot(png);
        ASSERT_TRUE(img && img->image) << png;
        EXPECT_GT(DistinctColours(*img->image), 60);
        images.push_back(img);
    }
    // Four different pictures, not one screen four times.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(ChangedShare(*images[i]->image, *images[j]->image), 0.1)
                << shots[i].name << " vs " << shots[j].name;
}

}  // namespace
