#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace {
// Stretches and slides its line every physics step, as a rope does while the
// player charges on it; tilts it when asked.
struct RopeWobble : Cloneable<RopeWobble> {
    int steps = 0;
    float tiltPerStep = 0;
    void FixedUpdate() override {
        ++steps;
        float s = float(steps);
        Transform& t = transform();
        t.localScale = {1.0f + 0.1f * std::sin(s * 0.2f), 2, 1};
        t.localPosition = {0.2f * std::sin(s * 0.1f), 0, 0};
        t.SetLocalEulerZ(t.localRotation.EulerZ() + tiltPerStep);
    }
};
}  // namespace

TEST_F(PhysicsTest, AColliderChangedByCodeCollidesAtItsNewShapeAndPlace) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> change;  // applied to the static shape after it is built
        Vec2 start, velocity;
        std::function<bool(GameObject*)> caught;  // the body's end state when the shape catches it
        bool expectCaught;
    } cases[] = {
        {"box as built", [](GameObject*) {}, {3, 2}, {0, 0},
         [](GameObject* b) { return b->transform.position().y > 0; }, false},
        {"box scaled 8 wide", [](GameObject* g) { g->transform.localScale = {8, 1, 1}; }, {3, 2}, {0, 0},
         [](GameObject* b) { return std::abs(b->transform.position().y - 0.6f) < 0.03f; }, true},
        {"box moved under the body", [](GameObject* g) { g->transform.localPosition = {3, -1, 0}; }, {3, 2}, {0, 0},
         [](GameObject* b) { return std::abs(b->transform.position().y + 0.4f) < 0.03f; }, true},
        {"box mirrored", [](GameObject* g) { g->transform.localScale = {-8, 1, 1}; }, {3, 2}, {0, 0},
         [](GameObject* b) { return std::abs(b->transform.position().y - 0.6f) < 0.03f; }, true},
        {"box turned upright", [](GameObject* g) { g->transform.SetLocalEulerZ(90); }, {-4, 1.5f}, {5, 0},
         [](GameObject* b) { return std::abs(b->transform.position().x + 0.6f) < 0.03f; }, false},
        {"wide box turned upright", [](GameObject* g) {
             g->transform.localScale = {8, 1, 1};
             g->transform.SetLocalEulerZ(90);
         }, {-4, 1.5f}, {5, 0},
         [](GameObject* b) { return std::abs(b->transform.position().x + 0.6f) < 0.03f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* shape = scene.CreateObject("shape");
        shape->AddComponent<BoxCollider2D>(Vec2{1, 0.2f});
        GameObject* b = Body("b", c.start);
        b->SetActive(false);
        Step();
        c.change(shape);
        b->SetActive(true);
        Rb(b)->SetVelocity(c.velocity);
        if (c.velocity != Vec2{}) Rb(b)->SetGravityScale(0);
        Step(60);
        EXPECT_EQ(c.caught(b), c.expectCaught) << "at " << b->transform.position().x << ", " << Y(b);
        GameObject::Destroy(shape);
        GameObject::Destroy(b);
        scene.EndFrame();
    }
}

TEST_F(PhysicsTest, EdgePointsAndOffsetsChangedByCodeTakeEffect) {
    GameObject* line = Line("line", 0, 1);
    GameObject* b = Body("b", {3, 1});
    Step(50);
    ASSERT_LT(Y(b), -1) << "the short line misses the body";
    b->transform.localPosition = {3, 1, 0};
    Rb(b)->SetVelocity({});
    line->GetComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}, {4, 0}});
    Step(30);
    EXPECT_NEAR(Y(b), 0.5f, 0.03f);
    // A box offset moves the shape within its object.
    GameObject* shelf = scene.CreateObject("shelf");
    auto* box = shelf->AddComponent<BoxCollider2D>(Vec2{1, 0.2f});
    GameObject* c = Body("c", {-6, 1});
    Step();
    box->SetOffset({-6, 0});
    Step(30);
    EXPECT_NEAR(Y(c), 0.6f, 0.03f);
}

TEST_F(PhysicsTest, ABodyRestingOnARopeStretchedEveryStepKeepsOneContact) {
    GameObject* rope = Line("rope", 0, 3);
    auto* wobble = rope->AddComponent<RopeWobble>();
    GameObject* b = Body("b", {1, 1.2f});
    ASSERT_TRUE(StepUntil([&] { return Contacts(b)->enters > 0; }));
    Step(100);
    EXPECT_GT(wobble->steps, 100);
    EXPECT_EQ(Contacts(b)->enters, 1);
    EXPECT_EQ(Contacts(b)->exits, 0);
    EXPECT_EQ(Contacts(b)->stays, 100);
    EXPECT_NEAR(Y(b), 0.5f, 0.03f);
    // Tilted down step by step, the rope carries the body down with it.
    // NOTE: a shape turned away under a resting body may end and begin the
    // contact again for a step (Box2D holds the body on the old surface until
    // the gap passes its contact margin), so only the height is checked.
    wobble->tiltPerStep = -0.1f;
    Step(100);
    // The flat box rests on its upper (left) corner.
    float cornerX = b->transform.position().x - 0.5f - rope->transform.position().x;
    float ropeY = std::tan(rope->transform.localRotation.EulerZ() / 57.2957795f) * cornerX;
    EXPECT_LT(ropeY, -0.05f);
    EXPECT_NEAR(Y(b) - 0.5f, ropeY, 0.03f);
}

TEST_F(PhysicsTest, AColliderOnAScaledBodyGrowsWithIt) {
    GameObject* ground = Line("ground", 0);
    GameObject* b = Body("b", {0, 0.6f});
    Step(20);
    ASSERT_NEAR(Y(b), 0.5f, 0.03f);
    b->transform.localScale = {-1, 3, 1};  // facing flip and a taller box
    Step(30);
    EXPECT_NEAR(Y(b), 1.5f, 0.05f);
    EXPECT_EQ(Contacts(ground)->exits, 0);
    Rb(b)->SetGravityScale(0);
    Rb(b)->AddForce({0, 10}, ForceMode2D::Impulse);
    EXPECT_NEAR(Rb(b)->velocity().y, 10, 1e-4f) << "scaling keeps the mass";
}
