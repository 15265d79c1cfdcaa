// The self-playing driver's aim and its command-line switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "field/PlayerFixture.h"
#include "engine/platform/CommandLine.h"
#include "GameEntry.h"
#include "autoplay/AutoPlayer.h"

namespace {

TEST(Autoplay, CommandLineSwitch) {
    const std::vector<std::string> switches = GameInfo().switches;
    AppOptions on, off;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--autoplay", "--frames", "10"}, on, switches).ok);
    EXPECT_TRUE(on.Has(AutoPlayer::kSwitch));
    EXPECT_EQ(on.frames, 10);
    ASSERT_TRUE(ParseCommandLine({"--headless"}, off, switches).ok);
    EXPECT_FALSE(off.Has(AutoPlayer::kSwitch));
    EXPECT_FALSE(ParseCommandLine({"--autoplay=1"}, off, switches).ok);
    // The engine alone knows no such switch.
    EXPECT_FALSE(ParseCommandLine({"--autoplay"}, off).ok);
}

// The planned force, applied for one physics step, carries the body over the
// target line with room and brings it down on the target x.
TEST_F(PlayerTest, PlannedJumpsComeDownWhereAimed) {
    const struct {
        float lineY, targetX;
    } cases[] = {{6, 0}, {6, 2.5f}, {6, -3}, {12, 1}};
    constexpr float kFeet = 0.5f, kGravityScale = 5;
    for (auto c : cases) {
        body->SetGravityScale(kGravityScale);
        body->SetVelocity({0, 0});
        player->transform().SetPosition({0, kFeet, 0});
        Frames(1);
        body->SetVelocity({0, 0});
        Vec2 f = AutoPlayer::JumpForceTo({0, kFeet, 0}, c.targetX, c.lineY, 9.81f * kGravityScale, body->mass(), kFeet);
        body->AddForce(f);
        float apex = -1e9f;
        bool landed = false;
        for (int i = 0; i < 200 && !landed; ++i) {
            Frames(1);
            Vec3 p = player->transform().position();
            apex = std::max(apex, p.y);
            if (body->velocity().y < 0 && p.y <= c.lineY + kFeet) {
                landed = true;
                EXPECT_NEAR(p.x, c.targetX, 0.25f) << c.lineY << " " << c.targetX;
            }
        }
        EXPECT_TRUE(landed);
        EXPECT_GT(apex, c.lineY + 1.15f + kFeet) << "the line turns solid only once the body is above it";
    }
}

}  // namespace
