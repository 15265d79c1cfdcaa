/*
 * Checks that the physics world's bodies and touching pairs follow the objects of the scene, and
 * that its settings and step rate hold at their limits. The first tests load, tear down and
 * deactivate objects and compare boxBodyCount() and touchingPairCount() before and after stepping.
 * The next ones cover the table of ignored layer pairs, its range checks and its effect on high
 * layers. The last runs whole app frames instead of the fixture's Step(), to tie the number of
 * physics steps to scaled time.
 */
#include <filesystem>

#include "engine/EngineFixture.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/platform/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Makes four bodies: the ground and three boxes at y 0.6, 1.7 and 2.8. Unit boxes at that spacing
// start 0.1 apart, so they drop a little and stack.
void BuildPile(Scene& s) {
    GameObject* ground = s.CreateObject("ground");
    ground->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
    for (int i = 0; i < 3; ++i) {
        GameObject* b = s.CreateObject("box");
        b->transform.localPosition = {0, 0.6f + 1.1f * float(i), 0};
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<BoxCollider2D>();
        b->AddComponent<ContactLog>();
    }
}
}  // namespace

TEST_F(PhysicsTest, ReloadingTheSceneLeavesOnlyTheNewBodies) {
    GameObject* keeper = scene.CreateObject("keeper");
    keeper->AddComponent<BoxCollider2D>()->SetTrigger(true);
    // The trigger covers y from 0.5 to 1.5, where the two lower boxes of the pile overlap it.
    keeper->transform.localPosition = {0, 1, 0};
    GameObject::DontDestroyOnLoad(keeper);
    auto* keeperLog = keeper->AddComponent<ContactLog>();
    scene.Load(BuildPile);
    Step(20);
    // The kept trigger, the ground and three boxes; colliders without a rigidbody count as well.
    EXPECT_EQ(world().boxBodyCount(), 1 + 1 + 3);
    EXPECT_GE(keeperLog->triggerEnters, 1);
    int exitsBefore = keeperLog->triggerExits;
    for (int round = 0; round < 3; ++round) {
        scene.Load(BuildPile);
        // Counted before any step: Load has already removed the old bodies, and the new ones join
        // only once the world steps.
        EXPECT_EQ(world().boxBodyCount(), 1) << "only the kept object is left before the new scene steps";
        Step(20);
        EXPECT_EQ(world().boxBodyCount(), 5);
    }
    // The stacked boxes settle near 0.5, 1.5 and 2.5, so the lower two stay in the trigger and add
    // no exits of their own; an extra one could only come from the reload.
    EXPECT_EQ(keeperLog->triggerExits, exitsBefore) << "a torn-down scene reports no exits";
    // Unlike Load, DestroyAll also takes the object marked to survive loading, so the count drops
    // to 0.
    scene.DestroyAll();
    EXPECT_EQ(world().boxBodyCount(), 0);
    EXPECT_EQ(world().touchingPairCount(), 0);
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheWorldAndComeBack) {
    GameObject* ground = Line("ground", 0);
    GameObject* parent = scene.CreateObject("parent");
    GameObject* b = Body("b", {0, 0.6f});
    // The parent sits at the origin, so the body's local and world positions agree.
    b->SetParent(parent);
    Step(20);
    ASSERT_EQ(world().boxBodyCount(), 2);
    // Deactivating the parent takes the child's body and its contact out at once, without a step;
    // the ground hears its exit by the end of the steps that follow.
    parent->SetActive(false);
    EXPECT_EQ(world().boxBodyCount(), 1);
    EXPECT_EQ(world().touchingPairCount(), 0);
    Step(5);
    EXPECT_EQ(Contacts(ground)->exits, 1);
    EXPECT_EQ(Contacts(b)->exits, 0) << "an inactive object hears nothing";
    parent->SetActive(true);
    Step(5);
    EXPECT_EQ(world().boxBodyCount(), 2);
    // One enter from the first landing and one after coming back, although the body heard no exit
    // in between.
    EXPECT_EQ(Contacts(b)->enters, 2);
    EXPECT_NEAR(Y(b), 0.5f, 0.03f);
}

TEST_F(PhysicsTest, LayerPairsAreValidatedAndSymmetric) {
    Log::SetEcho(false);
    // Starts the captured errors from none, so the counts below belong to this test.
    Log::ClearCaptured();
    // Covers one below the range, one past its end and both layers bad at once.
    const int bad[][2] = {{-1, 0}, {0, 32}, {40, -3}};
    for (auto& p : bad) {
        Physics2D::IgnoreLayerCollision(p[0], p[1]);
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(p[0], p[1]));
    }
    // Three pairs give three lines: {40, -3} is reported once, not per layer, and the queries add
    // nothing.
    EXPECT_EQ(Log::ErrorLines().size(), 3u);
    Physics2D::IgnoreCollision(nullptr, nullptr);
    EXPECT_EQ(Log::ErrorLines().size(), 4u);
    Log::SetEcho(true);
    // The rejected calls must not have touched the table, for instance by wrapping 32 round to
    // another layer.
    for (int a = 0; a < Physics2D::kLayerCount; ++a)
        for (int b = 0; b < Physics2D::kLayerCount; ++b) ASSERT_FALSE(Physics2D::GetIgnoreLayerCollision(a, b));
    Physics2D::IgnoreLayerCollision(9, 10);
    // A layer can ignore itself; this must not spread to (10, 10), which is checked below.
    Physics2D::IgnoreLayerCollision(9, 9);
    // The highest and lowest valid layers, where an off-by-one in the table would show.
    Physics2D::IgnoreLayerCollision(31, 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 31));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(10, 10));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 0));
    // Clearing works with the layers in the other order too.
    Physics2D::IgnoreLayerCollision(10, 9, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
}

TEST_F(PhysicsTest, HighLayersFilterLikeLowOnes) {
    // Box2D's own filter has 16 bits; layers above 15 must work the same.
    for (int layer : {3, 15, 16, 31}) {
        SCOPED_TRACE(layer);
        Physics2D::IgnoreLayerCollision(layer, 30);
        // The line is on layer 30 in each pass, so the loop varies only the body's layer, on both
        // sides of the 16-bit limit.
        GameObject* line = Line("line", 0, 5, 30);
        GameObject* b = Body("b", {0, 0.6f});
        b->SetLayer(layer);
        Step(30);
        EXPECT_LT(Y(b), -1);
        // Withdraws the rule, so each pass depends only on the pair it set itself.
        Physics2D::IgnoreLayerCollision(layer, 30, false);
        GameObject::Destroy(line);
        GameObject::Destroy(b);
        scene.EndFrame();
    }
}

TEST_F(AppTest, PhysicsStepsFollowTheFixedStepAndTheTimeScale) {
    {
        app.scene().Load([](Scene& s) {
            GameObject* b = s.CreateObject("b");
            b->AddComponent<Rigidbody2D>();
            b->AddComponent<BoxCollider2D>();
        });
        PhysicsWorld& w = app.scene().GetOrCreateSystem<PhysicsWorld>();
        GameObject* b = app.scene().FindRoot("b");
        // 60 frames of 1/60 s make 1 s. At scale 1 that holds 50 steps of 0.02 s, at scale 0.5 it
        // holds 25, and at 0 none.
        struct Case {
            float scale;
            int frames;
            int steps;
        } cases[] = {{1, 60, 50}, {0, 60, 0}, {0.5f, 60, 25}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.scale);
            Time::SetTimeScale(c.scale);
            int64_t before = w.stepCount();
            float y = b->transform.position().y;
            for (int i = 0; i < c.frames; ++i) app.RunFrame(1.0 / 60.0);
            // One step of tolerance, since time left over from earlier frames can move a step
            // across the edge of the measured span.
            EXPECT_NEAR(double(w.stepCount() - before), c.steps, 1);
            if (c.steps == 0) {
                EXPECT_FLOAT_EQ(b->transform.position().y, y);
            }
        }
        // The scale is set through a static call and not on this app, so it is put back for
        // whatever runs next.
        Time::SetTimeScale(1);
    }
}
