/*
 * Checks how rope lines sag, tilt, slide and spring back under a charging player, and when lines
 * turn solid, turn passable or are removed. Most tests make a line, set the player's floor,
 * position and force by hand, step some frames and read the line's state. Charge leaves isCtrForce
 * set, so the rope stays held until a test clears it. The line reacts during frames, so values
 * read straight after Charge are still the old ones. The last test covers the rigid Linectr, which
 * has its own rule for turning solid.
 */
#include <cmath>

#include "field/LineFixture.h"
#include "field/Linectr.h"
#include "engine/physics/EdgeCollider2D.h"

namespace {

class LineRopeTest : public FieldTest {
protected:
    // The player charges on floor `id` with the given force length.
    void Charge(Line* l, float force) {
        // The charge belongs to a floor id, not to one object, so both halves of a floor sharing
        // that id are charged together.
        player->currentLineID = l->id;
        // This also resets the player to x 0; a test that wants another x must place the player
        // after calling Charge.
        PlacePlayer(0, l->startY() + 0.5f);
        player->isCtrForce = true;
        player->jumpForce = {0, force};
    }
    // Height of the rope's moving far end relative to rest.
    static float FarEndOffset(const Line* l) {
        // A LEFT rope is anchored at its left end, so its right end is the one that moves, and the
        // other way round.
        float end = l->ropeType == l->LEFT ? l->rightEndV3.y : l->leftEndV3.y;
        return end - l->startY();
    }
};

// A force of 2000 is past the clamp, so the rope is held at its deepest sag of 0.9 before release.
TEST_F(LineRopeTest, ReleaseSpringFollowsTheDampedWobble) {
    Line* l = MakeLine(kLeft, 3, 1, false);
    Charge(l, 2000);
    Frames(5);
    ASSERT_TRUE(l->grabbed());
    ASSERT_NEAR(FarEndOffset(l), -0.9f, 1e-5);

    player->isCtrForce = false;
    // This frame must stay outside the loop: it leaves the offset at -0.9, which makes step 1
    // below the first one the spring moves.
    Frames(1);  // the grab step notices the release; the spring starts next step
    ASSERT_FALSE(l->grabbed());
    ASSERT_NEAR(FarEndOffset(l), -0.9f, 1e-5);

    struct Mark { int step; float offset; };
    // The wobble first dips past the held sag, to -1.49 and -1.63, then swings to 1.33 above rest
    // and back to -1.13, losing height each time.
    const Mark marks[] = {{1, -1.49f}, {2, -1.63f}, {8, 1.33f}, {13, -1.13f}};
    int next = 0;
    for (int step = 1; step <= 300; ++step) {
        Frames(1);
        float off = FarEndOffset(l);
        if (next < 4 && marks[next].step == step) {
            EXPECT_NEAR(off, marks[next].offset, 0.005f) << "after spring step " << step;
            ++next;
        }
        // From step 101 the rope must stay within 0.07 of rest. The assert ends the test at the
        // first bad step instead of reporting each later one.
        if (step > 100) { ASSERT_LT(std::fabs(off), 0.07f) << "after spring step " << step; }
    }
}

TEST_F(LineRopeTest, SagFollowsTheClampedCharge) {
    struct Case { float force; bool half; float power; float sag; };
    // The figures fit power = force / 350 held between 0.5 and 4.5, with a sag of 0.2 per unit of
    // power on full lines and 0.1 on half lines. For example 700 gives 2.0 and -0.4, 174.9 falls
    // just short of 0.5 and is raised to it, and 1575 reaches 4.5 exactly.
    const Case cases[] = {
        {100, false, 0.5f, -0.1f},  {174.9f, false, 0.5f, -0.1f}, {700, false, 2.0f, -0.4f},
        {1575, false, 4.5f, -0.9f}, {5000, false, 4.5f, -0.9f},   {100, true, 0.5f, -0.05f},
        {5000, true, 4.5f, -0.45f},
    };
    int id = 1;
    for (const Case& c : cases) {
        // A new id and height per case keep the charge on the line just made, as earlier lines
        // have other ids.
        Line* l = MakeLine(kLeft, 6.0f * id, id, c.half);
        Charge(l, c.force);
        Frames(2);
        EXPECT_FLOAT_EQ(l->power, c.power) << "force " << c.force;
        EXPECT_NEAR(l->stretchDown(), c.sag, 1e-6) << "force " << c.force << " half " << c.half;
        EXPECT_NEAR(FarEndOffset(l), c.sag, 1e-5) << "force " << c.force << " half " << c.half;
        EXPECT_LT(l->angle(), 0) << "a left half dips towards the middle";
        player->isCtrForce = false;
        ++id;
    }
}

TEST_F(LineRopeTest, FullHalvesSlideUnderThePlayerAndHalfLinesStayAtTheirAnchor) {
    Line* a = MakeLine(kLeft, 3, 1, false);
    Line* b = MakeLine(kRight, 3, 1, false);
    Charge(a, 700);
    // Moved after Charge, which would put x back to 0. The slide equals the player's x, so both
    // halves should end 2 units right of their anchors.
    PlacePlayer(2, 3.5f);
    Frames(60);
    // The release pull towards the anchor each step keeps it a hair short of the player.
    EXPECT_NEAR(a->transform().position().x, kLeft + 2, 0.015);
    EXPECT_NEAR(b->transform().position().x, kRight + 2, 0.015);
    EXPECT_GT(b->angle(), 0) << "a right half dips towards the middle";

    // The half line gets the same charge and the same player x, so a difference in its position
    // comes from its being a half line.
    Line* h = MakeLine(kRight, 9, 2, true);
    Charge(h, 700);
    PlacePlayer(2, 9.5f);
    Frames(60);
    EXPECT_FLOAT_EQ(h->transform().position().x, kRight);
    EXPECT_FLOAT_EQ(h->jointPos().x, 0);

    // Released, the full halves drift back to their anchors.
    player->isCtrForce = false;
    // No line here has id 0, so none of them counts as the player's floor any more.
    player->currentLineID = 0;
    Frames(300);
    EXPECT_NEAR(a->transform().position().x, kLeft, 1e-3);
}

TEST_F(LineRopeTest, TiltIsHeldAtEightyDegrees) {
    // Ends squeezed next to the anchor make even the full sag a steep pull.
    struct Case { float anchor; float farX; float expected; };
    // The ends are 0.05 apart. Even the half-line maximum sag of 0.45 over that width slopes about
    // 84 degrees, so the result has to come from the limit. The two anchors check both signs.
    const Case cases[] = {{kLeft, kLeft + 0.05f, -80}, {kRight, kRight - 0.05f, 80}};
    int id = 1;
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("Line");
        g->AddComponent<SpriteRenderer>()->sprite = RopeSprite();
        Line* l = g->AddComponent<Line>();
        float y = 6.0f * id;
        g->transform.SetPosition({c.anchor, y, 0});
        // Min and max keep the left end on the left for either anchor: with kRight the far end is
        // the smaller x.
        Vec3 left{std::min(c.anchor, c.farX), y, 0}, right{std::max(c.anchor, c.farX), y, 0};
        l->setUpEnds(left, right, 0, id, true);
        Charge(l, 5000);
        Frames(2);
        EXPECT_FLOAT_EQ(l->angle(), c.expected);
        // Checks that the transform is really turned the same way as the reported angle.
        EXPECT_EQ(l->transform().localRotation.z > 0, c.expected > 0);
        player->isCtrForce = false;
        ++id;
    }
}

// The player is on the line's floor but isCtrForce is never set. Nothing should move at all, so
// the values are compared exactly.
TEST_F(LineRopeTest, StandingWithoutPressingLeavesTheRopeAtRest) {
    Line* l = MakeLine(kLeft, 3, 1, false);
    player->currentLineID = 1;
    PlacePlayer(1, 3.5f);
    Frames(50);
    EXPECT_FALSE(l->grabbed());
    EXPECT_EQ(l->angle(), 0);
    EXPECT_EQ(FarEndOffset(l), 0);
    EXPECT_EQ(l->transform().position().x, kLeft);
}

TEST_F(LineRopeTest, NoSagWhileTheGameIsNotPlaying) {
    Line* l = MakeLine(kLeft, 3, 1, false);
    // The state changes before the charge, so the line never sees a playing frame with the force
    // applied.
    EnterScreen(*ctr, GameStateEnum::OVER);
    Charge(l, 2000);
    Frames(5);
    EXPECT_FALSE(l->grabbed());
    EXPECT_EQ(l->angle(), 0);
}

TEST_F(LineRopeTest, FullLinesStretchTheirSpriteAcrossTheRope) {
    Line* full = MakeLine(kLeft, 3, 1, false);
    Line* half = MakeLine(kRight, 9, 2, true);
    // Read before any frame has run. The first step then widens the full line to 1.02, so a
    // 10.8-unit sprite covers about 11.02 units.
    EXPECT_FLOAT_EQ(full->transform().localScale.x, 1.0f) << "a 10.8-unit sprite spans the rope";
    EXPECT_EQ(full->ropeType, full->LEFT);
    EXPECT_EQ(half->ropeType, half->RIGHT);
    Frames(1);
    EXPECT_NEAR(full->transform().localScale.x, 1.02f, 1e-5);
    EXPECT_EQ(full->transform().localScale.y, 2);
    EXPECT_EQ(half->transform().localScale.y, 1);
}

// --- Solid, passable and removal ---

struct SolidCase {
    const char* what;
    float anchor;
    bool half;
    // The starting state matters because between the two height limits a line keeps what it had.
    bool startSolid;
    float px, dy;  // player position relative to the line's height
    bool rush;
    // The floor the player is on. The line has id 1, so 4 means it lies three floors below and
    // turns passable, while 3 leaves it solid.
    int playerLine;
    bool expectSolid;
};

// A full line turns solid above 1.15 and passable once the player is below it. In between it keeps
// its state: passable stays passable at 1.1, and solid stays solid at 0.5. A half line also needs
// the player on its own side of the centre, unless the player is rushing.
TEST_F(LineRopeTest, SolidAndPassableRule) {
    const SolidCase cases[] = {
        {"full, player risen past 1.15", kLeft, false, false, 0, 1.2f, false, 1, true},
        {"full, player just under 1.15", kLeft, false, false, 0, 1.1f, false, 1, false},
        {"full, player below turns it passable", kLeft, false, true, 0, -0.1f, false, 1, false},
        {"full, player between keeps it solid", kLeft, false, true, 0, 0.5f, false, 1, true},
        {"right half, player left of centre", kRight, true, false, 0, 2, false, 1, false},
        {"right half, player on its side", kRight, true, false, 0.1f, 2, false, 1, true},
        {"right half, player left but rushing", kRight, true, false, -1, 2, true, 1, true},
        {"left half, player on its side", kLeft, true, false, -0.1f, 2, false, 1, true},
        {"left half, player right of centre", kLeft, true, false, 0.1f, 2, false, 1, false},
        {"three floors below the player", kLeft, false, true, 0, 0.5f, false, 4, false},
        {"two floors below the player", kLeft, false, true, 0, 0.5f, false, 3, true},
    };
    int id = 1;
    for (const SolidCase& c : cases) {
        float y = 6.0f * id;
        Line* l = MakeLine(c.anchor, y, 1, c.half);
        l->id = 1;
        // Solidity is carried by the layer, so setting the layer is enough to give the line its
        // starting state.
        l->gameObject()->SetLayer(c.startSolid ? Line::kSolidLayer : Line::kPassableLayer);
        player->currentLineID = c.playerLine;
        player->isRush = c.rush;
        PlacePlayer(c.px, y + c.dy);
        Frames(1);
        EXPECT_EQ(l->isSolid(), c.expectSolid) << c.what;
        // All cases use id 1, so each line is removed once it has been checked.
        GameObject::Destroy(l->gameObject());
        ++id;
    }
}

TEST_F(LineRopeTest, RemovedOnlyWhenMoreThanTwentyFiveBelowThePlayer) {
    // The Ref turns empty when the line is destroyed, so it can be tested after removal where a
    // plain pointer could not.
    Ref<Line> l = MakeLine(kLeft, 2, 1, false);
    // The line is at y 2, so 27 is exactly 25 above it and must keep it; 27.01 is the first step
    // past the limit.
    PlacePlayer(0, 27);
    Frames(2);
    ASSERT_TRUE(l);
    PlacePlayer(0, 27.01f);
    Frames(1);
    EXPECT_FALSE(l);
}

TEST_F(LineRopeTest, LinesStayPutWhileTheGameIsNotPlaying) {
    Ref<Line> l = MakeLine(kLeft, 2, 1, false);
    EnterScreen(*ctr, GameStateEnum::MENU);
    // 38 above the line, far enough to have it removed and to turn it solid if the game were
    // playing.
    PlacePlayer(0, 40);
    Frames(2);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->isSolid());
}

TEST_F(LineRopeTest, RigidLineTurnsSolidOnceThePlayerIsAboveIt) {
    struct Case { float x; float px; float dy; bool expectSolid; };
    // The height limit lies between 0.9 and 1.1. Off-centre lines also need the player on their
    // side: at x 3 a player at 0.5 passes and one at 0 does not, while a line at x 0 accepts a
    // player at 0.
    const Case cases[] = {
        {0, 0, 1.1f, true},  {0, 0, 0.9f, false}, {3, 0.5f, 2, true},
        {3, 0, 2, false},    {-3, -0.5f, 2, true}, {-3, 0.5f, 2, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        float y = 10.0f * n++;
        GameObject* g = GameObject::Create("Linectr");
        g->AddComponent<EdgeCollider2D>();
        Linectr* lc = g->AddComponent<Linectr>();
        g->transform.SetPosition({c.x, y, 0});
        lc->ResetLine(0);
        EnterScreen(*ctr, GameStateEnum::MENU);  // the rigid line does not care
        PlacePlayer(c.px, y + c.dy);
        Frames(1);
        EXPECT_EQ(lc->isSolid(), c.expectSolid) << "x " << c.x << " player " << c.px << "," << c.dy;
        GameObject::Destroy(g);
    }
}

}  // namespace
