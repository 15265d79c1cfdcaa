/*
 * Advances a physics world in fixed steps and compares the bodies' motion with values worked out
 * by hand. A test sets bodies up, calls Step and then reads the Rigidbody2D or the transform. The
 * two are kept in agreement: a step writes the body's place to the transform and also takes up
 * changes that code made to it. Bodies of one test share a world, so they are spaced apart where
 * they could touch, and a destroyed object or component is followed by scene.EndFrame before the
 * test relies on its absence.
 */
#include "engine/physics/PhysicsFixture.h"

// Both constants only feed the expected values, so they must match the step length and gravity the
// world really uses. At 0.02 s, 50 steps make one second.
constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

TEST_F(PhysicsTest, FreeFallVelocityIsGravityTimesScaleTimesTime) {
    const float scales[] = {1, 0.5f, 2, 0, -1};
    std::vector<GameObject*> bodies;
    for (float s : scales) {
        // The size is read before the push, which puts the bodies at x = 0, 3, 6, 9 and 12, clear
        // of each other.
        GameObject* g = Body("b", {float(bodies.size()) * 3, 0});
        Rb(g)->SetGravityScale(s);
        bodies.push_back(g);
    }
    Step(50);  // one second
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(scales[i]);
        Rigidbody2D* rb = Rb(bodies[i]);
        EXPECT_NEAR(rb->velocity().y, -kG * scales[i] * 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(rb->velocity().x, 0);
        // The step writes the body back to the transform.
        EXPECT_FLOAT_EQ(Y(bodies[i]), rb->position().y);
        // Stepped motion falls a little further than the exact formula. With scale 1, adding up 50
        // steps gives about 5.00 against 4.905, well within the 5% of g allowed here. The extra
        // 1e-4 keeps the tolerance above zero for scale 0.
        EXPECT_NEAR(Y(bodies[i]), -0.5f * kG * scales[i], 0.05f * std::abs(kG * scales[i]) + 1e-4f);
    }
}

TEST_F(PhysicsTest, OneStepOfForceChangesVelocityByForceTimesStepOverMass) {
    struct Case {
        float mass;
        Vec2 size;
        Vec2 force;
        bool bodyBuilt;  // force added after the body's first step, or before it exists
    } cases[] = {
        {1, {1, 1}, {10, 0}, true},
        {2, {1, 1}, {0, 50}, true},
        {0.5f, {3, 3}, {-3, 4}, true},  // a big shape does not change the mass
        {4, {1, 1}, {0, 932}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        GameObject* g = Body("b", {0, 0}, c.size);
        Rigidbody2D* rb = Rb(g);
        rb->SetGravityScale(0);
        rb->SetMass(c.mass);
        // Without this step the force is added before the body has been built, and it must be kept
        // until then.
        if (c.bodyBuilt) Step();
        rb->AddForce(c.force);
        EXPECT_EQ(rb->velocity(), Vec2{}) << "a force waits for the step";
        Step();
        // The change is force * step / mass: in the last case 932 * 0.02 / 4 = 4.66.
        Vec2 expect = c.force * (kStep / c.mass);
        EXPECT_NEAR(rb->velocity().x, expect.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().y, expect.y, 1e-4f);
        Step();
        EXPECT_NEAR(rb->velocity().y, expect.y, 1e-4f) << "a force acts for one step only";
        // The next case starts at the same spot, so this body has to be gone first or the two
        // would overlap.
        GameObject::Destroy(g);
        scene.EndFrame();
    }
}

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnce) {
    GameObject* g = Body("b", {0, 0});
    Rigidbody2D* rb = Rb(g);
    rb->SetGravityScale(0);
    rb->SetMass(2);
    rb->AddForce({4, 6}, ForceMode2D::Impulse);
    // An impulse is divided by the mass only, with no step length: {4, 6} / 2 = {2, 3}. It shows
    // before any step; the second one, -4 / 2 = -2, cancels the x part on a body that has already
    // been stepped.
    EXPECT_EQ(rb->velocity(), (Vec2{2, 3}));
    Step();
    rb->AddForce({-4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-6f);
}

TEST_F(PhysicsTest, ConstraintsFreezeTheirAxesInAnyCombination) {
    using C = RigidbodyConstraints2D;
    struct Case {
        C constraints;
        bool xHeld, yHeld, angleHeld;
    } cases[] = {
        {C::None, false, false, false},
        {C::FreezePositionX, true, false, false},
        {C::FreezePositionY, false, true, false},
        {C::FreezeRotation, false, false, true},
        {C::FreezePositionY | C::FreezeRotation, false, true, true},
        {C::FreezeAll, true, true, true},
    };
    std::vector<GameObject*> bodies;
    for (const Case& c : cases) {
        GameObject* g = Body("b", {float(bodies.size()) * 10, 0});
        Rb(g)->SetConstraints(c.constraints);
        Rb(g)->SetVelocity({2, 0});
        Rb(g)->SetAngularVelocity(90);
        bodies.push_back(g);
    }
    // 25 steps are half a second: 2 units/s gives 1 unit in x, 90 degrees/s gives 45 degrees, and
    // free fall gives about -1.2 in y, hence the limit of -1.
    Step(25);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(unsigned(cases[i].constraints));
        Vec3 p = bodies[i]->transform.position();
        float x0 = float(i) * 10;
        if (cases[i].xHeld)
            EXPECT_FLOAT_EQ(p.x, x0);
        else
            EXPECT_NEAR(p.x, x0 + 1, 0.01f);
        if (cases[i].yHeld)
            EXPECT_FLOAT_EQ(p.y, 0);
        else
            EXPECT_LT(p.y, -1);
        if (cases[i].angleHeld)
            EXPECT_FLOAT_EQ(Rb(bodies[i])->rotation(), 0);
        else
            EXPECT_NEAR(Rb(bodies[i])->rotation(), 45, 0.5f);
    }
    // Clearing the constraints lets gravity act again.
    Rb(bodies.back())->SetConstraints(C::None);
    // The last body had everything frozen. In 0.2 s it should fall about 0.2, so -0.1 leaves some
    // margin.
    Step(10);
    EXPECT_LT(Y(bodies.back()), -0.1f);
}

TEST_F(PhysicsTest, FrozenYKeepsHeightWhileRestingOnNothing) {
    GameObject* g = Body("b", {0, 3});
    Rb(g)->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    Rb(g)->SetGravityScale(5);
    // Unfrozen, the body would fall about 98 units in these two seconds. The velocity must stay 0
    // as well, or the fall would be stored up and let loose once the constraint is cleared.
    Step(100);
    EXPECT_FLOAT_EQ(Y(g), 3);
    EXPECT_FLOAT_EQ(Rb(g)->velocity().y, 0);
}

TEST_F(PhysicsTest, SimulatedOffFreezesTheBodyAndOnResumesFromWhereItStands) {
    GameObject* g = Body("b", {0, 0});
    Rigidbody2D* rb = Rb(g);
    Step(10);
    rb->SetSimulated(false);
    Vec2 vel = rb->velocity();
    float y = Y(g);
    rb->AddForce({0, 5000});  // no effect while not simulated
    Step(20);
    EXPECT_FLOAT_EQ(Y(g), y);
    // Code may move it meanwhile (the rush flight does).
    g->transform.localPosition = {2, 10, 0};
    Step(5);
    // While the body is not simulated, the place set by code stands and no step writes the old one
    // back.
    EXPECT_EQ(g->transform.position(), (Vec3{2, 10, 0}));
    rb->SetSimulated(true);
    Step();
    EXPECT_FLOAT_EQ(g->transform.position().x, 2);
    EXPECT_LT(Y(g), 10);
    EXPECT_GT(Y(g), 9.5f);
    // The velocity from before the pause is kept: about -1.96 after ten steps, then one more step
    // of gravity makes -2.16. The force added during the pause must not turn up here.
    EXPECT_NEAR(rb->velocity().y, vel.y - kG * kStep, 1e-4f);
}

TEST_F(PhysicsTest, SimulatedOffEndsContactsAndOnStartsThemAgain) {
    GameObject* line = Line("line", 0);
    GameObject* b = Body("b", {0, 0.6f});
    ASSERT_TRUE(StepUntil([&] { return Contacts(b)->stays > 0; }));
    Rb(b)->SetSimulated(false);
    // Read after switching off, so any later growth would come from steps in which the body should
    // touch nothing.
    int stays = Contacts(b)->stays;
    Step(5);
    EXPECT_EQ(Contacts(b)->exits, 1);
    EXPECT_EQ(Contacts(line)->exits, 1);
    EXPECT_EQ(Contacts(b)->stays, stays);
    Rb(b)->SetSimulated(true);
    Step(3);
    // Coming back counts as a new contact, so there is a second enter and not just more stays.
    EXPECT_EQ(Contacts(b)->enters, 2);
    EXPECT_GT(Contacts(b)->stays, stays);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsTheBodyKeepingItsVelocity) {
    GameObject* g = Body("b", {0, 0});
    Rb(g)->SetGravityScale(0);
    Rb(g)->SetVelocity({1, 0});
    Step(5);
    g->transform.localPosition = {-20, 7, 3};
    Step();
    // The step first takes up the new place and then moves the body on by 1 * 0.02, so the jump
    // neither stops it nor adds to its speed.
    EXPECT_NEAR(g->transform.position().x, -20 + 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(Y(g), 7);
    EXPECT_FLOAT_EQ(g->transform.position().z, 3) << "z is the code's";
    // SetPosition shows in both the body and the transform at once, without waiting for a step.
    Rb(g)->SetPosition({4, 4});
    EXPECT_EQ(Rb(g)->position(), (Vec2{4, 4}));
    EXPECT_FLOAT_EQ(g->transform.position().x, 4);
    Step();
    EXPECT_NEAR(Rb(g)->position().x, 4.02f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityAndIgnoresGravityAndForces) {
    GameObject* g = Body("k", {0, 0});
    Rigidbody2D* rb = Rb(g);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({0, 2});
    rb->AddForce({100, 0});
    Step(50);
    EXPECT_NEAR(Y(g), 2, 1e-3f);
    EXPECT_FLOAT_EQ(g->transform.position().x, 0);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Step();
    // Back to Dynamic, the first step already applies gravity: 2 - 9.81 * 0.02 is about 1.80.
    EXPECT_LT(rb->velocity().y, 2);
}

TEST_F(PhysicsTest, ClonesOfATemplateGetTheirOwnBodies) {
    GameObject* tmpl = Body("enemy", {0, 0});
    Rb(tmpl)->SetGravityScale(0);
    Rb(tmpl)->SetVelocity({1, 0});
    // The template is switched off before it is copied, so the clones start inactive too and can
    // be placed before they get bodies. Activated first, they would all start at the same point.
    tmpl->SetActive(false);
    GameObject* a = GameObject::Instantiate(tmpl);
    GameObject* b = GameObject::Instantiate(tmpl);
    a->transform.localPosition = {0, 5, 0};
    b->transform.localPosition = {0, -5, 0};
    a->SetActive(true);
    b->SetActive(true);
    // Only b gets a new velocity; a must move by the one copied from the template, and neither may
    // affect the other.
    Rb(b)->SetVelocity({-1, 0});
    Step(50);
    EXPECT_NEAR(a->transform.position().x, 1, 1e-3f) << "the clone kept the template's velocity";
    EXPECT_NEAR(b->transform.position().x, -1, 1e-3f);
    EXPECT_FLOAT_EQ(Y(a), 5);
    EXPECT_EQ(tmpl->transform.position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(world().boxBodyCount(), 2) << "the inactive template has no body";
}

TEST_F(PhysicsTest, ColliderMovesToABodyAddedLaterAndBackWhenItGoes) {
    GameObject* g = scene.CreateObject("crate");
    g->AddComponent<BoxCollider2D>();
    Step(10);
    EXPECT_FLOAT_EQ(Y(g), 0) << "a collider without a body is static";
    Rigidbody2D* rb = g->AddComponent<Rigidbody2D>();
    Step(10);
    EXPECT_LT(Y(g), -0.1f);
    EXPECT_EQ(g->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    GameObject::Destroy(rb);
    // The removal takes effect at the end of the frame, so the height is read only after this.
    scene.EndFrame();
    float y = Y(g);
    Step(10);
    EXPECT_FLOAT_EQ(Y(g), y);
    EXPECT_EQ(g->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    // The collider still needs one body in the world, a static one again; a count of 2 would mean
    // the removed Rigidbody2D had left its own behind.
    EXPECT_EQ(world().boxBodyCount(), 1);
}
