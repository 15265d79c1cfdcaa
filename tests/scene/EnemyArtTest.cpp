#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/images/Resources.h"
#include "engine/render/GeneratedAssetsFixture.h"
#include "scene/FieldEnemyArt.h"

namespace {

class FieldEnemyArtTest : public GeneratedAssetsTest {
protected:
    static void ExpectOneSize(const std::vector<SpritePtr>& frames) {
        for (const SpritePtr& s : frames) {
            ASSERT_TRUE(s && s->image);
            EXPECT_EQ(s->pixelWidth(), frames[0]->pixelWidth());
            EXPECT_EQ(s->pixelHeight(), frames[0]->pixelHeight());
        }
    }
};

// Every kind finds its animations, each set drawn at one size so frames do
// not jump about while they play.
TEST_F(FieldEnemyArtTest, EveryKindHasItsFrameSets) {
    const struct {
        const char* kind;
        size_t idle, move;  // at least this many frames
    } kinds[] = {{"Standup", 2, 2},    {"Partrol", 2, 2}, {"BigStandUp", 2, 2}, {"RushOut", 1, 2}, {"FlyPartrol", 2, 2},
                 {"Follow", 2, 2},     {"Ghost", 2, 2},   {"BottomKill", 1, 0}, {"TopKill", 0, 2}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EnemyFrames f = LoadEnemyFrames(k.kind);
        EXPECT_GE(f.idle.size(), k.idle);
        EXPECT_GE(f.move.size(), k.move);
        ExpectOneSize(f.idle);
        ExpectOneSize(f.move);
        ExpectOneSize(f.extra);
    }
    EnemyFrames follow = LoadEnemyFrames("Follow");
    EXPECT_FALSE(follow.wait.empty());
    EXPECT_TRUE(follow.jump);
    EXPECT_TRUE(follow.down);
    EXPECT_GE(LoadEnemyFrames("RushOut").extra.size(), 2u);
    EXPECT_TRUE(Log::ErrorLines().empty());
}

// The lava's surface lines up with the top of its trigger (1.3 above the
// enemy's centre, 1.5 with the wave's crest) whatever the picture's height,
// and its flames stand on that surface rather than hang from their middles.
TEST_F(FieldEnemyArtTest, LavaSurfaceAndFlamesSitAtTheBandsTop) {
    EnemyFrames f = LoadEnemyFrames("BottomKill");
    ASSERT_EQ(f.idle.size(), 1u);
    const Sprite& band = *f.idle[0];
    EXPECT_NEAR((1 - band.pivot.y) * float(band.pixelHeight()) / band.pixelsPerUnit, 1.5f, 0.01f);
    EXPECT_GT(band.worldSize().y, 9.6f) << "the band fills the screen below its surface";
    ASSERT_GE(f.extra.size(), 2u);
    for (const SpritePtr& flame : f.extra) EXPECT_LT(flame->pivot.y, 0.3f);
}

}  // namespace
