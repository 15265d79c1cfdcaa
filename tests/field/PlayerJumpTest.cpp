// The gesture: which drags jump, how the pull shapes the jump, and when the
// release fires.
#include <gtest/gtest.h>

#include "field/PlayerFixture.h"

namespace {

// Each row is one complete gesture. The state and facing are read right after the release, the
// velocity only after a physics step has run.
struct GestureCase {
    const char* what;
    Vec2 drag;
    PlayerState after;
    Vec2 velocity;  // of the weightless body after one physics step
    float facing;   // the player's horizontal scale
};

TEST_F(PlayerTest, GestureTable) {
    // Force = -drag x 2, velocity = force x 0.02 (mass 1).
    const GestureCase cases[] = {
        {"steep pull jumps against the drag", {-100, -200}, PlayerState::jump, {4, 8}, 1},
        {"pull within 2 degrees of straight down jumps straight up", {-3, -200}, PlayerState::jump, {0, 8}, 1},
        {"flat pull jumps at 0.7 height", {200, -150}, PlayerState::jump, {-8, 6 * 0.7f}, -1},
        {"sideways pull (100 degrees or less) releases into idle", {-200, -30}, PlayerState::idle, {0, 0}, 1},
    };
    // All rows share one player, so whatever a gesture leaves behind is reset first. Without this
    // the facing of -1 from the flat pull would still be there in the sideways row, which expects
    // 1, and an old angle could decide a later release.
    for (const GestureCase& c : cases) {
        body->SetVelocity({0, 0});
        player->transform().localScale = {1, 1, 1};
        player->state = PlayerState::idle;
        player->tempState = PlayerState::idle;
        player->angel = 0;
        Gesture({540, 1200}, Vec2{540, 1200} + c.drag);
        EXPECT_EQ(player->state, c.after) << c.what;
        EXPECT_FALSE(player->isCtrForce) << c.what;
        EXPECT_FALSE(player->arrowSprite->activeSelf()) << c.what;
        EXPECT_FLOAT_EQ(player->transform().localScale.x, c.facing) << c.what;
        // The release only hands the force to the body; it becomes velocity in this step. For the
        // first row, drag (-100, -200) gives force (200, 400) and velocity (4, 8).
        Frames(1);
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-3f) << c.what;
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-3f) << c.what;
    }
}

TEST_F(PlayerTest, SidewaysPullShowsNoDots) {
    player->Step(0.02f, Down({540, 1200}));
    // The drag is (-200, -30), about 98.5 degrees away from straight up, so it stays under the
    // 100-degree limit and counts as sideways.
    player->Step(0.02f, Held({340, 1170}));
    EXPECT_EQ(DotsShown(), 0);
}

TEST_F(PlayerTest, LevelOrUpwardDragChangesNothingAndReleasesOnTheLastAim) {
    // Before any aim the angle is 0: the release is idle, no force.
    Gesture({540, 1200}, {740, 1200});
    EXPECT_EQ(player->state, PlayerState::idle);
    Gesture({540, 1200}, {540, 1400});
    EXPECT_EQ(player->state, PlayerState::idle);
    // After a valid aim, a bare tap reuses its angle: jump without a force.
    Gesture({540, 1200}, {540, 1000});
    Frames(1);
    player->state = PlayerState::idle;
    player->isJumping = false;
    // The body gets a speed beforehand so that the final zero proves something: the jump clears
    // the old velocity and adds none of its own.
    body->SetVelocity({0, 3});
    Gesture({540, 1200}, {540, 1300});
    EXPECT_EQ(player->state, PlayerState::jump);
    Frames(1);
    EXPECT_NEAR(body->velocity().Length(), 0, 1e-4f);
}

TEST_F(PlayerTest, SlidingOffTheScreenFiresTheJump) {
    player->Step(0.02f, Down({540, 400}));
    player->Step(0.02f, Held({540, 100}));
    EXPECT_EQ(player->state, PlayerState::rdyToJump);
    // The sample is Held, not Up, so it is the pointer's y below 0 that ends the gesture here.
    player->Step(0.02f, Held({540, -4}));  // still held, below the screen
    EXPECT_EQ(player->state, PlayerState::jump);
    Frames(1);
    EXPECT_GT(body->velocity().y, 0);
}

TEST_F(PlayerTest, PressInTheAirReleasedBeforeLandingIsDropped) {
    player->state = PlayerState::jump;
    player->isJumping = true;
    Gesture({540, 1200}, {540, 900});
    EXPECT_FALSE(player->isCtrForce);
    EXPECT_EQ(player->state, PlayerState::jump);
    Frames(1);
    EXPECT_NEAR(body->velocity().Length(), 0, 1e-4f);
}

TEST_F(PlayerTest, PressInTheAirHeldThroughTheLandingJumps) {
    player->state = PlayerState::jump;
    player->isJumping = true;
    player->Step(0.02f, Down({540, 1200}));
    player->Step(0.02f, Held({540, 1000}));
    // Landing is imitated by changing the state alone. The press made in the air is still
    // remembered, so the next held sample arms the jump without a new press.
    player->state = PlayerState::idle;  // landed
    player->Step(0.02f, Held({540, 1000}));
    EXPECT_EQ(player->state, PlayerState::rdyToJump);
    player->Step(0.02f, Up({540, 1000}));
    EXPECT_EQ(player->state, PlayerState::jump);
}

TEST_F(PlayerTest, WhileNotPlayingNoPressIsRemembered) {
    for (GameStateEnum s : {GameStateEnum::ad, GameStateEnum::OVER, GameStateEnum::MENU}) {
        EnterScreen(*ctr, s);
        // Set again for every screen, so that the check below shows Step clearing the flag each
        // time rather than finding it already false.
        player->isJumping = true;
        player->Step(0.02f, Down({540, 1200}));
        EXPECT_FALSE(player->isCtrForce);
        EXPECT_FALSE(player->isJumping);
    }
}

}  // namespace

namespace {

TEST_F(PlayerTest, ADeadPlayerIgnoresPullsDuringTheDeathSequence) {
    // Only the state marks the player as dead; the same pull from idle would jump.
    player->state = PlayerState::dead;
    Gesture({540, 1200}, {540, 900});
    EXPECT_EQ(player->state, PlayerState::dead);
    EXPECT_FALSE(player->isCtrForce);
    Frames(1);
    EXPECT_NEAR(body->velocity().Length(), 0, 1e-4f);
}

}  // namespace
