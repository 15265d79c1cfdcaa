/*
 * Steps small scenes of boxes and lines, then checks which collision and trigger callbacks
 * arrived, how often, and where the bodies ended up. Objects made by Body() and Line() carry a
 * ContactLog, Step() advances the world by 0.02 s at a time, and the tests compare the log's
 * counters with exact expectations. Contacts are changed through layer rules, ignored pairs,
 * trigger flags, deactivation and destruction, either between steps or from inside a callback.
 * Tests that loop over cases clear their objects before the next pass, or use a scene of their
 * own, because leftovers would alter the counts.
 */
#include "engine/physics/PhysicsFixture.h"

namespace {
// kSolid is 0, the layer Line() gives when none is passed, so a plain Line() is solid to a kPlayer
// body until a test moves it or ignores that pair.
constexpr int kPlayer = 8, kSolid = 0, kPassable = 2;
}

TEST_F(PhysicsTest, IgnoredLayerPassesThroughALineThatCatchesOnceSolid) {
    // A line turns solid once the body has risen 1.15 above it; a body whose
    // layer does not ignore the passable layer is stopped from below.
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        // Each pass gets its own scene and world, so the fixture's Step() helpers do not apply
        // here and the loop below calls FixedStep directly.
        Scene s;
        Scene::SetActive(&s);
        PhysicsWorld& w = s.GetOrCreateSystem<PhysicsWorld>();
        // The second pass stores false, which undoes the rule left by the first one.
        Physics2D::IgnoreLayerCollision(kPlayer, kPassable, ignore);
        // Asked with the layers swapped: the rule belongs to the pair, not to an order.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(kPassable, kPlayer), ignore);
        GameObject* line = s.CreateObject("line");
        line->SetLayer(kPassable);
        line->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
        GameObject* p = s.CreateObject("player");
        p->SetLayer(kPlayer);
        p->transform.localPosition = {0, -2, 0};
        auto* rb = p->AddComponent<Rigidbody2D>();
        rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        p->AddComponent<BoxCollider2D>();
        auto* log = p->AddComponent<ContactLog>();
        rb->SetVelocity({0, 10});
        // Starts at the body's own height, so a body that never rises leaves the peak at -2.
        float peak = -2;
        // 150 steps of 0.02 s are 3 s, enough to rise, fall back and settle.
        for (int i = 0; i < 150; ++i) {
            w.FixedStep(0.02f);
            peak = std::max(peak, p->transform.position().y);
            // At a centre height of 1.15 the box's bottom is at 0.65, clear of the line, so
            // turning it solid cannot trap the body halfway. Nothing sets the layer back, so the
            // line is still solid when the body comes down.
            if (p->transform.position().y > 1.15f) line->SetLayer(kSolid);
        }
        if (ignore) {
            EXPECT_GT(peak, 2.5f);
            EXPECT_EQ(log->enters, 1) << "it touched the line only when landing";
            EXPECT_NEAR(p->transform.position().y, 0.5f, 0.03f);
            EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
        } else {
            // The box reaches 0.5 above its centre, so a body stopped from below peaks near -0.5;
            // the bound leaves 0.1 for penetration. It also stays under 1.15, so the line keeps
            // its passable layer in this pass.
            EXPECT_LT(peak, -0.4f);
            EXPECT_GE(log->enters, 1);
            EXPECT_LT(p->transform.position().y, -1);
        }
        // The fixture's scene becomes active again before s goes out of scope, so the active scene
        // is not left pointing at a dead local.
        s.DestroyAll();
        Scene::SetActive(&scene);
    }
}

// A layer change has to act on a contact that already exists, not just on new ones: the resting
// body loses its support and both sides hear one exit.
TEST_F(PhysicsTest, ABodyRestingOnALineThatBecomesIgnoredFallsThrough) {
    Physics2D::IgnoreLayerCollision(kPlayer, kPassable);
    GameObject* line = Line("line", 0);
    GameObject* b = Body("b", {0, 0.6f});
    b->SetLayer(kPlayer);
    Step(30);
    ASSERT_NEAR(Y(b), 0.5f, 0.03f);
    line->SetLayer(kPassable);
    Step(30);
    EXPECT_LT(Y(b), -1);
    EXPECT_EQ(Contacts(b)->exits, 1);
    EXPECT_EQ(Contacts(line)->exits, 1);
    // Ignoring the layer pair later, with the layers unchanged, acts as well.
    line->SetLayer(kSolid);
    // Body() sets no layer, so this body shares layer 0 with the line; that is why ignoring kSolid
    // against itself below separates the two.
    GameObject* c = Body("c", {3, 0.6f});
    Step(30);
    ASSERT_NEAR(Y(c), 0.5f, 0.03f);
    Physics2D::IgnoreLayerCollision(kSolid, kSolid);
    Step(30);
    EXPECT_LT(Y(c), -1);
}

// A resting body must get one stay per step, without sleep ending them and without seams between
// edges causing extra enters or exits.
TEST_F(PhysicsTest, CollisionStaysEveryStepWhileABodyRests) {
    struct Case {
        const char* what;
        std::vector<Vec2> ground;
    } cases[] = {
        {"one edge", {{-5, 0}, {5, 0}}},
        {"two edges meeting under the body", {{-5, 0}, {0, 0}, {5, 0}}},
        {"many short edges", {{-1, 0}, {-0.4f, 0}, {-0.1f, 0}, {0.1f, 0}, {0.4f, 0}, {1, 0}}},
    };
    // The box spans x from -0.5 to 0.5, so in the last case it lies over parts of all five edges,
    // yet it must still count as one contact.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* ground = Line("ground", 0);
        ground->GetComponent<EdgeCollider2D>()->SetPoints(c.ground);
        GameObject* b = Body("b", {0, 0.55f});
        // Stops right after the step that reported the enter. That step brings no stay, so the 200
        // steps that follow must give exactly 200.
        ASSERT_TRUE(StepUntil([&] { return Contacts(b)->enters > 0; }));
        Step(200);  // long past any sleep timeout
        EXPECT_EQ(Contacts(b)->enters, 1);
        EXPECT_EQ(Contacts(b)->stays, 200);
        EXPECT_EQ(Contacts(b)->exits, 0);
        EXPECT_EQ(Contacts(ground)->stays, 200);
        // Pairs are counted per collider, not per edge touched.
        EXPECT_EQ(world().touchingPairCount(), 1);
        GameObject::Destroy(ground);
        GameObject::Destroy(b);
        // The next case expects a single touching pair, so this ground and body have to be gone
        // before it starts.
        scene.EndFrame();
    }
}

TEST_F(PhysicsTest, TriggerEnteredFiresOncePerEntry) {
    // Either side may be the trigger: a zone the body falls through, or a body
    // that is itself a trigger falling through a solid line.
    for (bool bodyIsTrigger : {false, true}) {
        SCOPED_TRACE(bodyIsTrigger);
        GameObject* zone = scene.CreateObject("zone");
        // The zone covers y from -0.5 to 0.5 and has no rigidbody, so it stays put while the body
        // falls through it.
        zone->AddComponent<BoxCollider2D>(Vec2{4, 1})->SetTrigger(!bodyIsTrigger);
        zone->AddComponent<ContactLog>();
        GameObject* b = Body("b", {0, 2});
        b->GetComponent<BoxCollider2D>()->SetTrigger(bodyIsTrigger);
        for (int entry = 1; entry <= 2; ++entry) {
            // Below -2 the body's top is under -1.5, well clear of the zone, so the exit is due by
            // then. A body that was pushed would rest at about y 1 and use up the step limit.
            ASSERT_TRUE(StepUntil([&] { return Y(b) < -2; })) << "a trigger never pushes";
            EXPECT_EQ(Contacts(b)->triggerEnters, entry);
            EXPECT_EQ(Contacts(b)->triggerExits, entry);
            EXPECT_EQ(Contacts(zone)->triggerEnters, entry);
            EXPECT_EQ(Contacts(zone)->lastTrigger, b->GetComponent<BoxCollider2D>());
            EXPECT_EQ(Contacts(b)->lastTrigger, zone->GetComponent<BoxCollider2D>());
            EXPECT_EQ(Contacts(b)->enters + Contacts(zone)->enters, 0);
            // Puts the body back above the zone, its bottom at 1.5 against the zone's top at 0.5,
            // and clears its speed so that the second fall starts from rest like the first.
            b->transform.localPosition = {0, 2, 0};
            Rb(b)->SetVelocity({});
        }
        GameObject::Destroy(zone);
        GameObject::Destroy(b);
        scene.EndFrame();
    }
}

// Switching a collider to a trigger mid-contact ends the collision and begins a trigger contact
// within the same step; the pair is not carried over silently.
TEST_F(PhysicsTest, TurningATouchingColliderIntoATriggerSwitchesTheContactKind) {
    GameObject* line = Line("line", 0);
    GameObject* b = Body("b", {0, 0.55f});
    Step(10);
    ASSERT_EQ(Contacts(b)->enters, 1);
    b->GetComponent<BoxCollider2D>()->SetTrigger(true);
    Step();
    EXPECT_EQ(Contacts(b)->exits, 1);
    EXPECT_EQ(Contacts(b)->triggerEnters, 1);
    EXPECT_EQ(Contacts(line)->triggerEnters, 1);
    // Once it is a trigger the line no longer holds it up, so it falls out and the trigger contact
    // ends too.
    ASSERT_TRUE(StepUntil([&] { return Y(b) < -1; }));
    EXPECT_EQ(Contacts(b)->triggerExits, 1);
}

// Two unit boxes start 0.5 apart, overlapping by half, without gravity. Only the solver could move
// them, so the gap shows whether the pair collides.
TEST_F(PhysicsTest, IgnoringAPairLetsTwoBodiesOverlap) {
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        GameObject* a = Body("a", {0, 0});
        GameObject* b = Body("b", {0.5f, 0});
        Rb(a)->SetGravityScale(0);
        Rb(b)->SetGravityScale(0);
        auto* ca = a->GetComponent<BoxCollider2D>();
        auto* cb = b->GetComponent<BoxCollider2D>();
        Physics2D::IgnoreCollision(ca, cb, ignore);
        EXPECT_EQ(Physics2D::GetIgnoreCollision(cb, ca), ignore);
        Step(30);
        float gap = b->transform.position().x - a->transform.position().x;
        if (ignore) {
            EXPECT_FLOAT_EQ(gap, 0.5f);
            EXPECT_EQ(Contacts(a)->enters, 0);
            // Allowed again, they push apart.
            Physics2D::IgnoreCollision(ca, cb, false);
            EXPECT_FALSE(Physics2D::GetIgnoreCollision(ca, cb));
            Step(30);
            gap = b->transform.position().x - a->transform.position().x;
        }
        // Both passes end here. Unit boxes just touch at a gap of 1, and 0.95 allows for the small
        // overlap a solver leaves.
        EXPECT_GT(gap, 0.95f);
        EXPECT_GE(Contacts(a)->enters, 1);
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        scene.EndFrame();
    }
}

// In a Collision2D the plain fields describe the other party and the fields starting with "other"
// describe the receiver's own side. Both directions of one contact are checked against that.
TEST_F(PhysicsTest, CollisionNamesTheOtherPartyFromEachSide) {
    // The body's collider sits on a child; the body's own object hears too.
    GameObject* line = Line("Line", 0);
    GameObject* player = scene.CreateObject("Player");
    player->transform.localPosition = {1, 3, 0};
    auto* rb = player->AddComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    auto* onBody = player->AddComponent<ContactLog>();
    GameObject* feet = scene.CreateObject("Feet", player);
    // The feet reach 0.5 + 0.1 = 0.6 below the player's origin, which gives the resting height of
    // 0.6 checked at the end.
    feet->transform.localPosition = {0, -0.5f, 0};
    auto* feetCol = feet->AddComponent<BoxCollider2D>(Vec2{1, 0.2f});
    auto* onFeet = feet->AddComponent<ContactLog>();
    ASSERT_TRUE(StepUntil([&] { return onBody->enters > 0; }));
    EXPECT_EQ(onFeet->enters, 1);

    const Collision2D& mine = onBody->lastEnter;
    EXPECT_EQ(mine.collider, line->GetComponent<EdgeCollider2D>());
    EXPECT_EQ(mine.gameObject, line);
    EXPECT_EQ(mine.transform, &line->transform);
    // The line has no Rigidbody2D, so this field is null for static ground and callers must test
    // it.
    EXPECT_EQ(mine.rigidbody, nullptr);
    EXPECT_EQ(mine.otherCollider, feetCol);
    EXPECT_EQ(mine.otherRigidbody, rb);
    // The velocity is the other party's minus the receiver's: 0 minus a negative fall speed is
    // positive.
    EXPECT_GT(mine.relativeVelocity.y, 5) << "the line rises towards the falling body";
    ASSERT_GE(mine.contactCount, 1);
    // The normal points towards the receiver, so it is up for the body and down for the line.
    EXPECT_NEAR(mine.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(mine.GetContact(0).point.y, 0, 0.02f);

    const Collision2D& theirs = Contacts(line)->lastEnter;
    EXPECT_EQ(theirs.collider, feetCol);
    // The object reported is the one holding the collider, the child, while rigidbody is the one
    // on its parent.
    EXPECT_EQ(theirs.gameObject, feet);
    EXPECT_EQ(theirs.rigidbody, rb);
    EXPECT_EQ(theirs.otherRigidbody, nullptr);
    EXPECT_FLOAT_EQ(theirs.relativeVelocity.y, -mine.relativeVelocity.y);
    EXPECT_NEAR(theirs.GetContact(0).normal.y, -1, 1e-4f);

    // Resting: the stays report no relative motion.
    Step(20);
    EXPECT_NEAR(onBody->lastStay.relativeVelocity.Length(), 0, 1e-3f);
    EXPECT_NEAR(player->transform.position().y, 0.6f, 0.03f);
}

// Each row makes one change from inside OnCollisionEnter2D, while contacts are being reported, and
// lists who may still hear an exit. The table's rules: destroyed or inactive objects hear nothing,
// and a party whose partner was destroyed hears nothing either.
TEST_F(PhysicsTest, ChangingTheWorldInsideContactCallbacksIsSafe) {
    enum Action { DestroySelf, DestroyOther, DestroyBoth, DeactivateSelf, DeactivateOther, IgnoredLayer, BecomeTrigger };
    struct Case {
        Action action;
        const char* what;
        bool falls;         // the body ends below the line
        int selfExits;      // collision exits the body hears
        int lineExits;
    } cases[] = {
        {DestroySelf, "destroy self", false, 0, 0},  // nobody hears of a destroyed party
        {DestroyOther, "destroy other", true, 0, 0},
        {DestroyBoth, "destroy both", false, 0, 0},
        {DeactivateSelf, "deactivate self", false, 0, 1},
        {DeactivateOther, "deactivate other", true, 1, 0},
        {IgnoredLayer, "move to an ignored layer", true, 1, 1},
        {BecomeTrigger, "become a trigger", true, 1, 1},
    };
    // Bodies start on layer 0, so this rule has no effect until the IgnoredLayer row moves one to
    // kPlayer.
    Physics2D::IgnoreLayerCollision(kPlayer, kSolid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* line = Line("line", 0);
        GameObject* b = Body("b", {0, 1});
        // A second body landing in the same step sees the line vanish or stay.
        GameObject* other = Body("bystander", {3, 1});
        // The raw pointers may dangle once the callback has destroyed an object, so the checks
        // below ask these references first.
        Ref<GameObject> bAlive(b), lineAlive(line);
        int calls = 0;
        // The hook stays in the body's log after this statement; it copies c and refers to the
        // other locals, which outlive the steps below.
        Contacts(b)->onEnter = [&, c](ContactLog& self, const Collision2D& col) {
            ++calls;
            GameObject* me = self.gameObject();
            switch (c.action) {
                case DestroySelf: GameObject::Destroy(me); break;
                case DestroyOther: GameObject::Destroy(col.gameObject); break;
                case DestroyBoth:
                    GameObject::Destroy(me);
                    GameObject::Destroy(col.gameObject);
                    break;
                case DeactivateSelf: me->SetActive(false); break;
                case DeactivateOther: col.gameObject->SetActive(false); break;
                case IgnoredLayer: me->SetLayer(kPlayer); break;
                // otherCollider is the body's own collider, so the body becomes the trigger and
                // not the line.
                case BecomeTrigger: col.otherCollider->SetTrigger(true); break;
            }
        };
        // Runs steps both before and after EndFrame, so a destroyed object is covered while its
        // removal may still be pending and once it is done.
        Step(60);
        scene.EndFrame();
        Step(60);
        EXPECT_EQ(calls, 1);
        // Skipped for the rows that destroy or deactivate the body, which leaves the four where it
        // survives and falls.
        if (bAlive && bAlive->activeInHierarchy()) {
            EXPECT_EQ(Y(b) < -1, c.falls);
            EXPECT_EQ(Contacts(b)->exits, c.selfExits);
        }
        if (lineAlive) {
            EXPECT_EQ(Contacts(line)->exits, c.lineExits);
        }
        // The bystander lands from the same height, and must hear its enter even if the line was
        // destroyed earlier in that step.
        EXPECT_GE(Contacts(other)->enters, 1);
        GameObject::Destroy(lineAlive);
        GameObject::Destroy(bAlive);
        GameObject::Destroy(other);
        scene.EndFrame();
        // Neither a body nor a touching pair may outlive its objects, whatever the callback did.
        EXPECT_EQ(world().boxBodyCount(), 0);
        EXPECT_EQ(world().touchingPairCount(), 0);
    }
}

TEST_F(PhysicsTest, TriggerCallbacksMayDestroyWhatTheyTouch) {
    // Pickups: the player destroys each can it enters, in the same pass as
    // other cans it enters.
    GameObject* player = Body("player", {0, 2});
    int picked = 0;
    Contacts(player)->onTriggerEnter = [&](ContactLog&, Collider2D* other) {
        ++picked;
        GameObject::Destroy(other->gameObject());
    };
    for (int i = 0; i < 3; ++i) {
        GameObject* can = scene.CreateObject("CatCan");
        // The cans sit at x -0.2, 0 and 0.2, all within the player's width and at one height, so
        // they are entered together.
        can->transform.localPosition = {0.2f * float(i - 1), 0, 0};
        can->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f})->SetTrigger(true);
    }
    // No EndFrame happens during these steps, so a can already destroyed must not be reported a
    // second time; picked would then pass 3.
    Step(40);
    scene.EndFrame();
    Step(5);
    EXPECT_EQ(picked, 3);
    EXPECT_EQ(world().boxBodyCount(), 1);
}
