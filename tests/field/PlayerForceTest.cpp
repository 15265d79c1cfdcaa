// The slingshot's numbers: force from the drag, the ordinary clamp, the
// overcharge and its ceiling, and the arrow's dots.
#include <gtest/gtest.h>

#include <cmath>

#include "field/PlayerFixture.h"

namespace {

struct ChargeCase {
    const char* what;
    Vec2 drag;        // pointer pixels from the press
    float seconds;    // held at that drag
    float maxPower;
    float expected;   // |jumpForce| after the last evaluation
    float tolerance;
};

// Evaluations every 10 ms for the given time; the first one only arms the
// overcharge timer, so n evaluations hold for (n - 1) x dt.
float ChargeFor(PlayerCtr& p, Vec2 drag, float seconds) {
    constexpr float dt = 0.01f;
    p.arrow = drag;
    int evaluations = int(std::lround(seconds / dt)) + 1;
    for (int i = 0; i < evaluations; ++i) p.CauculateForce(dt);
    return p.jumpForce.Length();
}

TEST(PlayerForce, ChargeTable) {
    const ChargeCase cases[] = {
        {"weak pull is sensitivity x drag", {0, -100}, 0.5f, 1400, 500, 0.01f},
        {"weak pull never overcharges", {0, -100}, 3.0f, 1400, 500, 0.01f},
        {"full pull clamps to the ordinary ceiling", {0, -400}, 0, 1400, 1000, 0.01f},
        {"0.99 s at full pull is still exactly the ceiling", {0, -400}, 0.99f, 1400, 1000, 0.01f},
        {"1.25 s overcharges to about 1.15x", {0, -400}, 1.25f, 1400, 1150, 7},
        {"1.5 s and more gives about 1.3x", {0, -400}, 3.0f, 1400, 1300, 7},
        {"the overcharge never passes maxPower", {0, -400}, 3.0f, 1200, 1200, 0.01f},
        {"a diagonal full pull clamps on its length", {-300, -300}, 0, 1400, 1000, 0.01f},
    };
    for (const ChargeCase& c : cases) {
        PlayerCtr p;
        p.maxNormalPower = 1000;
        p.maxPower = c.maxPower;
        p.jumpSensitiviy = 5;
        EXPECT_NEAR(ChargeFor(p, c.drag, c.seconds), c.expected, c.tolerance) << c.what;
        // The force always points against the drag.
        Vec2 f = p.jumpForce;
        EXPECT_NEAR(f.x * c.drag.y - f.y * c.drag.x, 0, 1e-2f * f.Length() * c.drag.Length()) << c.what;
        EXPECT_LT(Vec2::Dot(f, c.drag), 0) << c.what;
        EXPECT_EQ(p.state, PlayerState::rdyToJump) << c.what;
    }
}

TEST(PlayerForce, DroppingBelowFullPullRestartsTheOvercharge) {
    PlayerCtr p;
    p.maxNormalPower = 1000;
    p.maxPower = 1400;
    p.jumpSensitiviy = 5;
    ChargeFor(p, {0, -400}, 1.4f);
    ChargeFor(p, {0, -100}, 0.1f);  // eased off
    EXPECT_FLOAT_EQ(p.fillPowerDelta, 0);
    EXPECT_NEAR(ChargeFor(p, {0, -400}, 0.5f), 1000, 0.01f);
}

TEST(PlayerForce, InTheAirTheChargeIsOrdinaryAndTheStateKept) {
    PlayerCtr p;
    p.maxNormalPower = 1000;
    p.maxPower = 1400;
    p.jumpSensitiviy = 5;
    p.isJumping = true;
    p.state = PlayerState::jump;
    EXPECT_NEAR(ChargeFor(p, {0, -400}, 2.0f), 1000, 0.01f);
    EXPECT_EQ(p.state, PlayerState::jump);
}

TEST(PlayerForce, DotTable) {
    const struct {
        float force;
        int dots;
    } cases[] = {{0, 3}, {500, 3}, {931.9f, 3}, {932, 5}, {1118.3f, 5}, {1118.5f, 6}, {1304.7f, 6}, {1304.9f, 7},
                 {1820, 9}};
    for (auto c : cases) EXPECT_EQ(PlayerCtr::ArrowDotCount(c.force), c.dots) << c.force;
}

// The dots shown follow the pull: index 1.. up to the count; 0 is left alone.
TEST_F(PlayerTest, DotsFollowThePull) {
    const struct {
        Vec2 drag;
        int shown;
    } cases[] = {{{0, -200}, 3}, {{0, -465}, 3}, {{0, -466}, 5}, {{0, -600}, 6}, {{0, -800}, 7}};
    for (auto c : cases) {
        player->maxNormalPower = 1400;
        player->Step(0.02f, Down({540, 1200}));
        player->Step(0.02f, Held(Vec2{540, 1200} + c.drag));
        EXPECT_EQ(DotsShown(), c.shown) << c.drag.y;
        EXPECT_TRUE(player->arrowSprite->activeSelf());
        player->ReleaseForce();
    }
}

TEST_F(PlayerTest, OverchargeShowsTheShakingImage) {
    player->Step(0.02f, Down({540, 1400}));
    // The force passes the ceiling by 200 after 1 + 200 / (0.6 x 1000) s.
    for (int i = 0; i < 60; ++i) player->Step(0.02f, Held({540, 800}));
    EXPECT_FALSE(player->shake->gameObject()->activeSelf());
    for (int i = 0; i < 10; ++i) player->Step(0.02f, Held({540, 800}));
    EXPECT_TRUE(player->shake->gameObject()->activeSelf());
    EXPECT_FALSE(player->spr->enabled());
    player->Step(0.02f, Up({540, 800}));
    EXPECT_FALSE(player->shake->gameObject()->activeSelf());
    EXPECT_TRUE(player->spr->enabled());
}

}  // namespace
