// The walls ride with the camera: over long self-played runs every enemy on
// the field and the player stay between the screen's edges at any height
// (the walls used to stop at floor 8, and enemies above it walked, flew and
// rushed off the screen).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "scenario/GameRun.h"

namespace {

constexpr int kFrames = 20000, kDumpEvery = 100;
// The screen's half width in world units (1080 logical pixels at 100 a unit).
constexpr double kEdge = 5.4;

class FieldRunWalls : public ::testing::TestWithParam<int> {};

TEST_P(FieldRunWalls, EnemiesAndThePlayerStayOnScreenAtEveryHeight) {
    TempDir dir;
    std::string script = dir / "dumps.txt";
    {
        std::ofstream out(script);
        for (int f = kDumpEvery; f < kFrames; f += kDumpEvery) out << f << " dump\n";
    }
    int dumps = 0, highest = 0, enemiesSeen = 0, enemiesHigh = 0;
    int code = StreamGame(dir,
                          "--autoplay --dump-state --frames " + std::to_string(kFrames) + " --seed " +
                              std::to_string(GetParam()) + " --language en --now \"2026-01-05 10:00:00\" --script " +
                              script,
                          [&](const nlohmann::json& j) {
                              if (!j.contains("player")) return;
                              ++dumps;
                              int frame = j["frame"];
                              double px = j["player"]["x"];
                              int floor = j["player"]["currentLineID"];
                              highest = std::max(highest, floor);
                              EXPECT_LE(std::fabs(px), kEdge) << "player at frame " << frame << ", floor " << floor;
                              for (const auto& e : j["enemies"]) {
                                  double x = e["x"];
                                  ++enemiesSeen;
                                  if (int(e["line"]) > 8) ++enemiesHigh;
                                  EXPECT_LE(std::fabs(x), kEdge) << "enemy " << e << " at frame " << frame;
                              }
                          });
    ASSERT_EQ(code, 0) << "-1: the game was killed by a signal";
    EXPECT_EQ(dumps, kFrames / kDumpEvery);
    // The runs climbed well past where the walls used to end, with enemies there.
    EXPECT_GE(highest, 25);
    EXPECT_GT(enemiesHigh, 100) << "of " << enemiesSeen;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FieldRunWalls, ::testing::Values(3, 21, 40));

}  // namespace
