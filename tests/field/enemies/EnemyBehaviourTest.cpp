/*
 * Checks how enemies notice the player, turn, pause, change floors and get removed. Most tests
 * place an enemy and some lines, put the player on a floor with Stand, then either run whole
 * frames or call a single enemy method and read the enemy's fields. Because the player's and the
 * lines' own frame code is off, values such as currentLine and jumpPos are written by hand.
 * MakeEnemy runs no frame itself, so tests that set such fields on an enemy run one frame first. A
 * frame lasts 0.02 s, so 50 frames make one second.
 */
#include <cmath>

#include "field/enemies/EnemyFixture.h"
#include "engine/physics/Physics2D.h"
#include "field/enemies/EnemyBigOne.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/enemies/EnemyFollow.h"
#include "field/enemies/EnemyGhost.h"
#include "field/enemies/EnemyNormal.h"
#include "field/enemies/EnemyPartrol.h"
#include "field/enemies/EnemyRush.h"

namespace {

// The speed is compared only in rows that turn; the 0 in the other rows is never read.
struct NoticeCase {
    const char* what;
    EnemyType type;
    bool sameFloor;
    float dy;         // player above the enemy
    float vy;         // player's vertical speed
    bool jumping;
    bool turns;
    float speed;      // expected speed after noticing
};

TEST_F(EnemyTest, StandingEnemiesTurnTowardsAPlayerStandingOnTheirFloor) {
    // The rows sit on the edges of the rule: a vertical speed of 15 is refused while 14.9 passes,
    // and a height difference of exactly 1 is refused in both directions.
    const NoticeCase cases[] = {
        {"standing", EnemyType::Standup, true, 0.2f, 0, false, true, 1},
        {"big one creeps", EnemyType::BigStandUp, true, -0.5f, 0, false, true, 0.3f},
        {"landing fast", EnemyType::Standup, true, 0.2f, 15, false, false, 0},
        {"slower landing", EnemyType::Standup, true, 0.2f, 14.9f, false, true, 1},
        {"one above", EnemyType::Standup, true, 1.0f, 0, false, false, 0},
        {"one below", EnemyType::Standup, true, -1.0f, 0, false, false, 0},
        {"other floor", EnemyType::Standup, false, 0.2f, 0, false, false, 0},
        {"jumping", EnemyType::Standup, true, 0.2f, 0, true, false, 0},
    };
    Line* mine = MakeLine(6, 0);
    Line* other = MakeLine(7, 6);
    for (const NoticeCase& c : cases) {
        // The cast gives both branches of the conditional the common type EnemyCtr*.
        EnemyCtr* e = c.type == EnemyType::BigStandUp
                          ? static_cast<EnemyCtr*>(MakeEnemy<EnemyBigOne>(c.type, EnemyState::idle, {2, 0.5f}, 0))
                          : MakeEnemy<EnemyNormal>(c.type, EnemyState::idle, {2, 0.5f}, 0);
        Frames(1);
        e->currentLine = mine;
        // The enemy at x = 2 faces right while the player stands at x = -1, so noticing has to
        // flip the direction to -1.
        e->leftOrRight = 1;
        Stand(c.sameFloor ? mine : other, -1, 0);
        // Replaces the height Stand has just set, measuring from the enemy's 0.5 instead. The
        // "other floor" row is therefore level with the enemy and can be refused only because of
        // its line, not because that line lies at 6.
        player->gameObject()->transform.SetPosition({-1, 0.5f + c.dy, 0});
        playerBody->SetVelocity({0, c.vy});
        player->isJumping = c.jumping;
        e->CosOfPlayerChangeForward();
        EXPECT_EQ(e->forwardToPlayer, c.turns) << c.what;
        EXPECT_EQ(e->state, c.turns ? EnemyState::fol : EnemyState::idle) << c.what;
        if (c.turns) {
            EXPECT_EQ(e->leftOrRight, -1) << c.what;
            EXPECT_FLOAT_EQ(e->moveSpd, c.speed) << c.what;
            EXPECT_GT(e->transform().localScale.x, 0) << c.what << ": walking left shows the template's own art";
        }
        // The extra frame lets the destruction take effect before the next row puts its enemy on
        // the same spot.
        GameObject::Destroy(e->gameObject());
        Frames(1);
    }
}

// The wall and the other enemy stand 50 units away so that physics never makes them touch the
// rusher. The hits are passed in by hand, which keeps their order and number exact.
TEST_F(EnemyTest, WallsAndEnemiesTurnItOnlyAWallPausesTheRusher) {
    GameObject* wall = GameObject::Create("WallL");
    wall->tag = "Wall";
    wall->transform.localPosition = {50, 0, 0};
    wall->AddComponent<BoxCollider2D>();
    GameObject* other = GameObject::Create("OtherEnemy");
    other->tag = "Enemy";
    other->transform.localPosition = {-50, 0, 0};
    other->AddComponent<BoxCollider2D>();
    auto* rush = MakeEnemy<EnemyRush>(EnemyType::RushOut, EnemyState::fol, {0, 0.5f}, 0);
    Frames(1);
    rush->leftOrRight = -1;

    rush->OnCollisionEnter2D(HitBy(other));
    EXPECT_EQ(rush->leftOrRight, 1);
    EXPECT_FALSE(rush->needWait);
    EXPECT_EQ(rush->state, EnemyState::fol);
    EXPECT_LT(rush->transform().localScale.x, 0) << "walking right mirrors the art";

    rush->OnCollisionEnter2D(HitBy(wall));
    EXPECT_EQ(rush->leftOrRight, -1);
    EXPECT_TRUE(rush->needWait);
    EXPECT_EQ(rush->state, EnemyState::idle);

    // While it pauses, another enemy bumping it does not turn it again.
    rush->OnCollisionEnter2D(HitBy(other));
    EXPECT_EQ(rush->leftOrRight, -1);
}

// The pause is sampled on both sides of its two limits: 70 frames are 1.4 s, 80 are 1.6 s and 106
// are 2.12 s. The wind-up object replaces the normal sprite only between 1.5 and 2 s.
TEST_F(EnemyTest, RusherWindsUpAfterOneAndAHalfSecondsAndRushesBackAfterTwo) {
    auto* rush = MakeEnemy<EnemyRush>(EnemyType::RushOut, EnemyState::fol, {0, 0.5f}, 0);
    GameObject* wind = GameObject::Create("RushAni", rush->gameObject());
    wind->SetActive(false);
    rush->rushAni = wind;
    rush->moveSpd = 9;
    Frames(1);
    // Stands in for a wall hit: the flag starts the pause, and the direction is the one the rusher
    // will take afterwards.
    rush->needWait = true;
    rush->leftOrRight = 1;
    float x0 = rush->transform().position().x;
    Frames(70);  // 1.4 s
    EXPECT_EQ(rush->state, EnemyState::idle);
    EXPECT_TRUE(rush->spr->enabled());
    EXPECT_FLOAT_EQ(rush->transform().position().x, x0) << "it stands still while pausing";
    Frames(10);  // 1.6 s
    EXPECT_FALSE(rush->spr->enabled());
    EXPECT_TRUE(wind->activeSelf());
    // The surplus of about 0.1 s beyond the limit gives the rusher frames in which to move before
    // its x is compared with x0.
    Frames(26);  // past 2 s
    EXPECT_FALSE(rush->needWait);
    EXPECT_EQ(rush->state, EnemyState::fol);
    EXPECT_TRUE(rush->spr->enabled());
    EXPECT_FALSE(wind->activeSelf());
    EXPECT_GT(rush->transform().position().x, x0) << "it rushes the way it was turned";
}

// The player stands at y = 20, so the distances are exactly 20 and 20.01. Zero gravity matters
// here: any fall would push the first enemy over the limit too.
TEST_F(EnemyTest, AnEnemyExactly20BelowThePlayerRemainsOneFurtherIsRemoved) {
    Line* l = MakeLine(30, 20);
    auto* stays = MakeEnemy<EnemyNormal>(EnemyType::Standup, EnemyState::idle, {1, 0}, 0);
    auto* goes = MakeEnemy<EnemyNormal>(EnemyType::Standup, EnemyState::idle, {-1, -0.01f}, 0);
    Ref<EnemyCtr> a(stays), b(goes);
    Stand(l, 4, 0);
    Frames(2);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
}

TEST_F(EnemyTest, PatrolGlidesOverAFloorThePlayerIsNotOnAndStandsWhenItArrives) {
    Line* l = MakeLine(8, 0);
    auto* e = MakeEnemy<EnemyPartrol>(EnemyType::Partrol, EnemyState::fol, {0, 0.6f}, 1);
    e->moveSpd = 1;
    Stand(MakeLine(3, -18), 3);
    // These 0.8 s let the enemy drop from 0.6 onto the rope and pick it up as its current line.
    Frames(40);
    ASSERT_EQ(e->currentLine.get(), l);
    EXPECT_EQ(l->enemy.get(), e);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(e->enemyCol, e->currentLineCol));
    // Both settings belong together. With the rope's collision ignored, gravity would pull the
    // enemy through the floor if its height were not frozen.
    EXPECT_TRUE(HasFlag(e->rig->constraints(), RigidbodyConstraints2D::FreezePositionY));
    float y = e->transform().position().y;
    Frames(30);
    EXPECT_NEAR(e->transform().position().y, y, 1e-4) << "it glides without falling through";

    // The player lands on its floor, level with it.
    player->currentLine = l;
    player->currentLineID = 8;
    player->gameObject()->transform.SetPosition({4, y, 0});
    Frames(1);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(e->enemyCol, e->currentLineCol));
    EXPECT_EQ(e->rig->constraints(), RigidbodyConstraints2D::FreezeRotation);
}

// Floor 13 minus floor 10 makes the three floors that remove the first follower. The height
// difference is only 18, below the 20 used in the distance test, so the floor numbers decide. The
// second one also sits at 0.5 but is assigned floor 14, which makes the player count as below it.
TEST_F(EnemyTest, FollowerVanishesThreeFloorsBehindAndIgnoresAPlayerBelow) {
    Line* l = MakeLine(10, 0);
    auto* behind = MakeEnemy<EnemyFollow>(EnemyType::Follow, EnemyState::fol, {0, 0.5f}, 0);
    auto* above = MakeEnemy<EnemyFollow>(EnemyType::Follow, EnemyState::idle, {2, 0.5f}, 0);
    Ref<EnemyCtr> gone(behind);
    Stand(MakeLine(13, 18), 1);
    Frames(1);
    behind->currentLine = l;
    above->currentLine = MakeLine(14, 24);
    Frames(2);
    EXPECT_FALSE(gone);
    EXPECT_EQ(above->state, EnemyState::idle);
}

TEST_F(EnemyTest, FollowerWalksUnderTheTakeOffCrouchesAndLeapsOntoTheNextFloor) {
    Line* low = MakeLine(4, 0);
    Line* high = MakeLine(5, 6);
    auto* e = MakeEnemy<EnemyFollow>(EnemyType::Follow, EnemyState::idle, {2.5f, 0.6f}, 1);
    e->moveSpd = 1.5f;
    Stand(high, -3);
    // The player waits at x = -3, so a landing within 0.35 of -1 proves that the follower aims for
    // the take-off point and not for the player.
    low->jumpPos = {-1, 0, 0};  // the player took off from x = -1
    bool sawWait = false, sawTriggerJump = false;
    // Waiting and jumping are passing states, so each frame is sampled and remembered. The walk of
    // 3.5 units at speed 1.5 takes about 2.3 s; the cap of 600 frames (12 s) stops the loop if the
    // enemy never arrives.
    for (int i = 0; i < 600 && !(e->currentLine.get() == high && e->state == EnemyState::idle); ++i) {
        Frames(1);
        sawWait |= e->state == EnemyState::wait;
        if (e->state == EnemyState::jump) sawTriggerJump |= e->col->isTrigger() && !e->rig->simulated();
    }
    EXPECT_TRUE(sawWait);
    EXPECT_TRUE(sawTriggerJump) << "it passes the floor above as a trigger";
    EXPECT_EQ(e->currentLine.get(), high);
    EXPECT_EQ(high->enemy.get(), e);
    EXPECT_NEAR(e->transform().position().x, -1, 0.35f);
    EXPECT_FALSE(e->col->isTrigger());
    EXPECT_TRUE(e->rig->simulated());
}

TEST_F(EnemyTest, BottomEnemyWaitsTenBelowRisesWhenWokenAndGivesUpPastFifteen) {
    GameObject* g = GameObject::Create("BottomKill");
    g->transform.localPosition = {0, -30, 0};
    g->AddComponent<SpriteRenderer>();
    auto* b = g->AddComponent<EnemyBottomKill>();
    b->moveSpd = 2;
    Line* one = MakeLine(1, 0);
    Stand(one, 0);
    b->needMoveUp = true;
    Frames(10);
    EXPECT_FLOAT_EQ(g->transform.position().y, -30) << "nothing happens on floors 0 and 1";

    Line* two = MakeLine(2, 6);
    Stand(two, 0);
    b->needMoveUp = false;
    Frames(1);
    // The line is at 6 and the player at 6.5, so -4 shows that the ten units are counted from the
    // line.
    EXPECT_FLOAT_EQ(g->transform.position().y, -4);
    EXPECT_FALSE(b->render->enabled());

    b->needMoveUp = true;
    Frames(50);  // one second
    EXPECT_NEAR(g->transform.position().y, -2, 0.05f);
    EXPECT_TRUE(b->render->enabled());

    // From about -2 to the line at 30 is 32 units, beyond the limit of 15. The first frame only
    // drops the chase; the second moves the enemy to its waiting place, 30 - 10 = 20.
    Stand(MakeLine(6, 30), 0);  // the player is now far above
    Frames(1);
    EXPECT_FALSE(b->needMoveUp);
    Frames(1);
    EXPECT_FLOAT_EQ(g->transform.position().y, 20);
}

TEST(EnemyGhostPhase, CycleOfSolidFlickerFadedFlicker) {
    using P = EnemyGhost::Phase;
    // Each limit belongs to the phase that starts there, so 2.2 is already fading. Times outside
    // one cycle wrap round: -0.1 lands near the end, in forming, and 4.8 is solid again.
    const struct {
        float t;
        P phase;
    } cases[] = {
        {0, P::solid},   {2.19f, P::solid},   {2.2f, P::fading},           {2.69f, P::fading},
        {2.7f, P::faded}, {4.29f, P::faded}, {4.3f, P::forming},          {4.79f, P::forming},
        {4.8f, P::solid}, {-0.1f, P::forming}, {EnemyGhost::kCycle + 1, P::solid},
    };
    for (const auto& c : cases) EXPECT_EQ(EnemyGhost::PhaseAt(c.t), c.phase) << c.t;
    EXPECT_TRUE(EnemyGhost::IsSolid(P::fading)) << "it still kills while announcing the fade";
    EXPECT_FALSE(EnemyGhost::IsSolid(P::forming)) << "and does not yet while announcing its return";
}

TEST_F(EnemyTest, GhostHoversAndOnlyTouchesWhileSolid) {
    auto* g = MakeEnemy<EnemyGhost>(EnemyType::Ghost, EnemyState::fol, {0, 2}, 0);
    g->moveSpd = 0.8f;
    Frames(1);
    // Restarts the cycle after the start-up frame, so the loop covers one full cycle from its
    // beginning.
    g->phaseTime = 0;
    int solidFrames = 0, total = int(EnemyGhost::kCycle / 0.02f);
    for (int i = 0; i < total; ++i) {
        Frames(1);
        EXPECT_EQ(g->enemyCol->enabled(), EnemyGhost::IsSolid(g->phase));
        solidFrames += g->enemyCol->enabled();
        if (g->phase == EnemyGhost::Phase::faded) {
            EXPECT_LT(g->spr->color.a, 0.5f);
        }
    }
    // Solid and fading together last 2.2 + 0.5 = 2.7 s, or 135 frames. The tolerance allows about
    // two frames of rounding at the phase limits.
    EXPECT_NEAR(solidFrames * 0.02f, EnemyGhost::kSolidTime + EnemyGhost::kFlickerTime, 0.05f);
    EXPECT_NEAR(g->transform().position().y, 2, 1e-3) << "it neither falls nor drifts up";
}

}  // namespace
