// Median time of one physics step on a play-field-like world: 50 static
// rope edges and 30 dynamic boxes, half resting on floors, half falling
// beside them. Our world (components, transforms, contact delivery) and the
// same world in Box2D alone, run back to back; the program fails when our
// step's median passes 100 us or 1.5 x the raw median.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchKit.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"

namespace {
// Each floor is two one-segment edges, so 25 floors give the 50 static edges. Both benchmarks
// build their worlds from these constants and the four position functions below, which keeps the
// ratio a comparison of like with like.
constexpr int kFloors = 25;          // two rope halves each
constexpr int kResting = 15;
constexpr int kFalling = 15;
constexpr float kFloorGap = 6;
constexpr float kHalfWidth = 5.4f;   // half the screen
constexpr float kBox = 0.8f;
constexpr float kFallX = 7;          // beside the ropes, one column each
constexpr float kTop = 150, kBottom = -20;
constexpr int kWarmup = 300;         // let the resting boxes settle
constexpr int kSamples = 4000;
constexpr double kMaxMedianUs = 100;
constexpr double kMaxRatio = 1.5;

// For i = 0 to 14 the centres run from -4 to 3.7, so with 0.4 of box on either side they stay
// inside the rope ends at -5.4 and 5.4.
float RestX(int i) { return -4.0f + 0.55f * float(i); }
// With 15 boxes and 25 floors the modulo gives each box a floor of its own. Box 3 starts at 18 +
// 0.4 + 0.01 = 18.41, a hair above its rope, and settles during the warm-up.
float RestY(int i) { return kFloorGap * float(i % kFloors) + kBox * 0.5f + 0.01f; }
// Takes the overall box index, which starts at kResting here. Columns 1.2 apart leave 0.4 between
// boxes 0.8 wide, and the first box's left side at 6.6 clears the rope end at 5.4.
float FallX(int i) { return kFallX + 1.2f * float(i - kResting); }
// Start heights go from 150 down to 38, so the boxes reach the bottom, and are put back, at
// different steps.
float FallY(int i) { return kTop - 8.0f * float(i - kResting); }

// Counts enter and stay callbacks alike, so a box that keeps touching goes on adding to n after
// the first contact.
struct Hits : Component {
    int n = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++n; }
    void OnCollisionStay2D(const Collision2D&) override { ++n; }
};

// Step times in microseconds, filled by Measure and compared in main once both benchmarks have
// run.
std::vector<double> g_ours, g_raw;

// Runs step untimed for the warm-up (300 steps of 0.02 s, or 6 simulated seconds), then times each
// call on its own. Clearing the samples first means a repeated run replaces the earlier one
// instead of mixing with it.
template <class StepFn>
void Measure(benchmark::State& state, std::vector<double>& samples, StepFn step) {
    for (int i = 0; i < kWarmup; ++i) step();
    samples.clear();
    samples.reserve(kSamples);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        step();
        auto t1 = std::chrono::steady_clock::now();
        double s = std::chrono::duration<double>(t1 - t0).count();
        // The registrations use manual time, so the library reports this value and not its own
        // loop time.
        state.SetIterationTime(s);
        samples.push_back(s * 1e6);
    }
    std::vector<double> copy = samples;
    state.counters["median_us"] = Median(copy);
}

void BM_EngineStep(benchmark::State& state) {
    Scene scene;
    Scene::SetActive(&scene);
    PhysicsWorld& world = scene.GetOrCreateSystem<PhysicsWorld>();
    for (int f = 0; f < kFloors; ++f)
        for (int side = -1; side <= 1; side += 2) {
            GameObject* line = scene.CreateObject("Line");
            line->transform.localPosition = {float(side) * kHalfWidth, kFloorGap * float(f), 0};
            // Local ends are chosen so the halves meet at x = 0: the left one sits at -5.4 and
            // runs 0 to 5.4, the right one sits at 5.4 and runs -5.4 to 0.
            float a = side < 0 ? 0 : -kHalfWidth, b = side < 0 ? kHalfWidth : 0;
            line->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{a, 0}, {b, 0}});
        }
    std::vector<GameObject*> falling;
    std::vector<Hits*> hits;
    for (int i = 0; i < kResting + kFalling; ++i) {
        bool rests = i < kResting;
        GameObject* box = scene.CreateObject("Box");
        box->transform.localPosition = rests ? Vec3{RestX(i), RestY(i), 0} : Vec3{FallX(i), FallY(i), 0};
        box->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        box->AddComponent<BoxCollider2D>(Vec2{kBox, kBox});
        hits.push_back(box->AddComponent<Hits>());
        if (!rests) falling.push_back(box);
    }
    // Putting fallen boxes back is part of the timed step in both benchmarks, so its cost weighs
    // on both sides. Zeroing the velocity keeps the speed from building up over thousands of
    // steps.
    Measure(state, g_ours, [&] {
        world.FixedStep(0.02f);
        for (GameObject* g : falling)
            if (g->transform.localPosition.y < kBottom) {
                g->transform.localPosition.y = kTop;
                g->GetComponent<Rigidbody2D>()->SetVelocity({});
            }
    });
    // Read before DestroyAll, while the components still exist. Counting began with the warm-up,
    // which is why the divisor is 300 + 4000 steps.
    int delivered = 0;
    for (Hits* h : hits) delivered += h->n;
    // Each resting box hears one stay per step: shows the delivery is measured.
    state.counters["contacts_per_step"] = double(delivered) / double(kWarmup + kSamples);
    scene.DestroyAll();
    Scene::SetActive(nullptr);
}

void BM_RawBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    // Box2D leaves sleeping bodies out of the solver; with sleep allowed, the settled boxes would
    // cost almost nothing and the raw median would drop.
    world.SetAllowSleeping(false);
    for (int f = 0; f < kFloors; ++f)
        for (int side = -1; side <= 1; side += 2) {
            b2BodyDef def;
            def.position.Set(float(side) * kHalfWidth, kFloorGap * float(f));
            b2Body* body = world.CreateBody(&def);
            b2EdgeShape edge;
            float a = side < 0 ? 0 : -kHalfWidth, b = side < 0 ? kHalfWidth : 0;
            edge.SetTwoSided(b2Vec2(a, 0), b2Vec2(b, 0));
            body->CreateFixture(&edge, 0);
        }
    std::vector<b2Body*> falling;
    for (int i = 0; i < kResting + kFalling; ++i) {
        bool rests = i < kResting;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.position = rests ? b2Vec2(RestX(i), RestY(i)) : b2Vec2(FallX(i), FallY(i));
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, so 0.4 gives the same 0.8 box as the engine world.
        box.SetAsBox(kBox * 0.5f, kBox * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
        if (!rests) falling.push_back(body);
    }
    Measure(state, g_raw, [&] {
        // Same 0.02 s step as the engine side, with 8 velocity and 3 position iterations.
        world.Step(0.02f, 8, 3);
        for (b2Body* b : falling)
            if (b->GetPosition().y < kBottom) {
                b->SetTransform(b2Vec2(b->GetPosition().x, kTop), 0);
                b->SetLinearVelocity(b2Vec2(0, 0));
            }
    });
}

// The iteration count is fixed at kSamples because the contacts_per_step divisor relies on it.
BENCHMARK(BM_EngineStep)->UseManualTime()->Iterations(kSamples)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->UseManualTime()->Iterations(kSamples)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ours.empty() || g_raw.empty()) return 0;  // a filter left one out: nothing to compare
    double ours = Median(g_ours), raw = Median(g_raw);
    double ratio = ours / raw;
    std::printf("physics step median: ours %.1f us, raw Box2D %.1f us, ratio %.2f (bounds: %.0f us, %.1f x)\n", ours,
                raw, ratio, kMaxMedianUs, kMaxRatio);
    // Both bounds must hold: 60 us against a raw 45 us passes at ratio 1.33, while 60 us against
    // 30 us fails at 2.0 although it is well under 100 us.
    bool ok = ours < kMaxMedianUs && ratio <= kMaxRatio;
    if (!ok) std::printf("physics step: OUT OF BOUNDS\n");
    std::fflush(stdout);
    return ok ? 0 : 1;
}
