/*
 * Tests the life of scene objects: creation, activation, updates, cloning, reload and destruction.
 * A test builds a small scene in the function it gives to Load, runs frames with Frames, and then
 * looks at the objects or at g_calls, the shared list in which Recorder components write their
 * callbacks in order. Activation callbacks arrive at once, Start and Update need a frame, and
 * destruction and reload wait for the end of one. Tests clear g_calls midway to look at a single
 * step, and hold objects through Ref when these may die.
 */
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
// Global, not a member of Recorder, so that OnDestroy entries can still be read once the component
// is gone.
std::vector<std::string> g_calls;

// Cloneable lets Instantiate copy it together with its id, so a copy logs under the same name as
// its template.
struct Recorder : Cloneable<Recorder> {
    std::string id;
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back("Awake " + id); }
    void OnEnable() override { g_calls.push_back("OnEnable " + id); }
    void Start() override { g_calls.push_back("Start " + id); }
    void Update() override { g_calls.push_back("Update " + id); }
    void OnDisable() override { g_calls.push_back("OnDisable " + id); }
    void OnDestroy() override { g_calls.push_back("OnDestroy " + id); }
};

// Holds references of both kinds, raw pointer and Ref. RemapRefs hands each one to the map, which
// swaps those that point into the cloned subtree for their copies and leaves others alone. A
// reference not passed on here would keep pointing at the template.
struct Pointer : Cloneable<Pointer> {
    GameObject* target = nullptr;
    Ref<Recorder> rec;
    GameObject* outside = nullptr;
    void RemapRefs(RefRemap& map) override {
        map(target);
        map(rec);
        map(outside);
    }
};

struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

// The result for a call that never happened is the largest size_t, so an order check with
// EXPECT_LT fails when its first call is missing.
size_t IndexOf(const std::string& s) {
    for (size_t i = 0; i < g_calls.size(); ++i)
        if (g_calls[i] == s) return i;
    return size_t(-1);
}
}  // namespace

class SceneTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The list outlives a test, so entries from the one before would otherwise be compared
        // too.
        g_calls.clear();
    }
};

TEST_F(SceneTest, LoadCreatesEveryComponentBeforeAnyStart) {
    scene().Load([](Scene& s) {
        GameObject* a = s.CreateObject("a");
        a->AddComponent<Recorder>("a");
        GameObject* b = s.CreateObject("b", a);
        b->AddComponent<Recorder>("b");
        GameObject* hidden = s.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>("hidden");
    });
    // No frame has run yet, so there is no Start. The hidden object was inactive before it got its
    // component, which therefore has not even had Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake a", "OnEnable a", "Awake b", "OnEnable b"}));
    Frames(1);
    // Both Starts come before the first Update, so an Update can rely on what any other component
    // of the scene set up in Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake a", "OnEnable a", "Awake b", "OnEnable b", "Start a",
                                                 "Start b", "Update a", "Update b"}));
    // The inactive object's component wakes and starts when it first becomes active.
    g_calls.clear();
    // Activation calls Awake and OnEnable inside SetActive; Start still waits for the next frame.
    scene().FindRoot("hidden")->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake hidden", "OnEnable hidden"}));
    Frames(1);
    EXPECT_LT(IndexOf("Start hidden"), IndexOf("Update hidden"));
}

TEST_F(SceneTest, ComponentAddedDuringPlayStartsBeforeItsFirstUpdate) {
    // An empty scene, so that the component below is added in play and not by the builder.
    scene().Load([](Scene&) {});
    Frames(1);
    GameObject* g = GameObject::Create("late");
    g->AddComponent<Recorder>("late");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake late", "OnEnable late"}));
    // Two frames show that Start runs once while Update runs each frame.
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake late", "OnEnable late", "Start late", "Update late",
                                                 "Update late"}));
}

// A component that waits (disabled, or on an inactive object) through frames
// in which nothing else changes still starts when it is let go.
TEST_F(SceneTest, WaitingComponentStartsWhenEnabledOrActivatedFramesLater) {
    Recorder* off = nullptr;
    scene().Load([&](Scene& s) {
        // Added enabled and switched off before any frame: it has had Awake but not Start. The
        // child further down waits for another reason, an inactive parent.
        off = s.CreateObject("off")->AddComponent<Recorder>("off");
        off->SetEnabled(false);
        GameObject* parent = s.CreateObject("parent");
        parent->SetActive(false);
        s.CreateObject("child", parent)->AddComponent<Recorder>("child");
    });
    Frames(5);
    EXPECT_EQ(IndexOf("Start off"), size_t(-1));
    // Five quiet frames have passed, so the component must still be remembered as not started; a
    // list emptied after the first frame would lose it.
    off->SetEnabled(true);
    Frames(1);
    EXPECT_LT(IndexOf("Start off"), IndexOf("Update off"));
    Frames(5);
    scene().FindRoot("parent")->SetActive(true);
    Frames(1);
    EXPECT_LT(IndexOf("Start child"), IndexOf("Update child"));
}

TEST_F(SceneTest, DisabledComponentAndInactiveParentSkipUpdates) {
    scene().Load([](Scene& s) {
        GameObject* p = s.CreateObject("p");
        s.CreateObject("c", p)->AddComponent<Recorder>("c");
    });
    Frames(1);
    g_calls.clear();
    GameObject* p = scene().FindRoot("p");
    // The child's own active flag is untouched; it stops because its parent is inactive. Two
    // frames add no Update.
    p->SetActive(false);
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDisable c"}));
    p->SetActive(true);
    // OnEnable and OnDisable both run before the next frame, so that frame has nothing left to
    // update.
    p->FindChild("c")->GetComponent<Recorder>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDisable c", "OnEnable c", "OnDisable c"}));
}

struct FixedCase {
    double dt;
    float scale;
    int frames;
    int expectedSteps;
};

// GoogleTest finds this overload through the argument's type, so it must stay in the namespace of
// FixedCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << "dt" << c.dt << "_scale" << c.scale << "_frames" << c.frames;
}

class FixedStepTest : public AppTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTimeWithCappedCatchUp) {
    const FixedCase c = GetParam();
    Counter* counter = nullptr;
    // Load runs the builder before it returns, so counter is set by the time the frames run.
    scene().Load([&](Scene& s) { counter = s.CreateObject("c")->AddComponent<Counter>(); });
    Time::SetTimeScale(c.scale);
    Frames(c.frames, c.dt);
    EXPECT_EQ(counter->fixed, c.expectedSteps);
    // Time is static: the scale would otherwise stay in force after this row.
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStepTest,
                         ::testing::Values(FixedCase{0.02, 1, 10, 10},       // one step a frame
                                           FixedCase{1.0 / 60, 1, 60, 50},   // 1 s of 60 Hz frames
                                           FixedCase{0.01, 1, 10, 5},        // every other frame
                                           FixedCase{0.05, 1, 2, 5},         // 2.5 steps a frame, carried
                                           FixedCase{0.02, 0.5, 10, 5},      // half speed
                                           FixedCase{0.02, 0, 100, 0},       // stood still
                                           FixedCase{0.2, 1, 3, 12}));       // catch-up capped at 4

TEST_F(SceneTest, DestroyHappensAtEndOfFrameAndHandlesReadEmpty) {
    scene().Load([](Scene& s) {
        GameObject* g = s.CreateObject("doomed");
        g->AddComponent<Recorder>("d");
        s.CreateObject("child", g)->AddComponent<Recorder>("child");
    });
    Frames(1);
    GameObject* g = scene().FindRoot("doomed");
    // The raw pointer g dangles after the destroy, so the checks below go through handles, which
    // turn empty.
    Ref<GameObject> handle(g);
    Ref<Recorder> childRec(g->FindChild("child")->GetComponent<Recorder>());
    GameObject::Destroy(g);
    EXPECT_TRUE(handle);  // still there until the frame ends
    g_calls.clear();
    Frames(1);
    EXPECT_FALSE(handle);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(childRec);
    EXPECT_EQ(scene().FindRoot("doomed"), nullptr);
    EXPECT_NE(IndexOf("Update d"), size_t(-1));  // ran its last frame
    EXPECT_NE(IndexOf("OnDestroy d"), size_t(-1));
    EXPECT_NE(IndexOf("OnDestroy child"), size_t(-1));
}

// 20 frames make 0.4 s of the 0.5 s delay, the 50 frames at scale 0 add nothing, and 6 more bring
// it to 0.52 s. If stopped time counted, the object would be gone at the second check.
TEST_F(SceneTest, DelayedDestroyCountsGameTime) {
    scene().Load([](Scene& s) { s.CreateObject("x"); });
    Ref<GameObject> h(scene().FindRoot("x"));
    GameObject::Destroy(h.get(), 0.5f);
    Frames(20, 0.02);  // 0.4 s
    EXPECT_TRUE(h);
    Time::SetTimeScale(0);
    Frames(50, 0.02);
    EXPECT_TRUE(h);
    Time::SetTimeScale(1);
    Frames(6, 0.02);
    EXPECT_FALSE(h);
}

// Instantiate copies a whole subtree. The template has one reference of each kind into itself and
// one to an object outside, so the copy shows which were moved and which were kept.
TEST_F(SceneTest, CloneRemapsReferencesIntoTheCopy) {
    GameObject* outside = nullptr;
    GameObject* tmpl = nullptr;
    scene().Load([&](Scene& s) {
        outside = s.CreateObject("outside");
        tmpl = s.CreateObject("Enemy");
        tmpl->tag = "Enemy";
        tmpl->SetLayer(8);
        tmpl->transform.localPosition = {1, 2, 0};
        GameObject* eye = s.CreateObject("eye", tmpl);
        auto* rec = eye->AddComponent<Recorder>("eye");
        auto* p = tmpl->AddComponent<Pointer>();
        p->target = eye;
        p->rec = rec;
        p->outside = outside;
    });
    // Drops the template's own wake-up calls, so what is left at the end belongs to the copy.
    g_calls.clear();
    GameObject* copy = GameObject::Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    // Neither object has a parent, so the world position equals the copied local one.
    EXPECT_EQ(copy->transform.position(), (Vec3{1, 2, 0}));
    auto* p = copy->GetComponent<Pointer>();
    GameObject* copyEye = copy->FindChild("eye");
    ASSERT_NE(copyEye, nullptr);
    // The copy must own a new eye. Without this check, a clone that shared the template's child
    // would pass the two reference checks below.
    EXPECT_NE(copyEye, tmpl->FindChild("eye"));
    EXPECT_EQ(p->target, copyEye);
    EXPECT_EQ(p->rec.get(), copyEye->GetComponent<Recorder>());
    EXPECT_EQ(p->outside, outside);  // outside the subtree: unchanged
    // No frame has run: the copied component wakes before Instantiate returns.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake eye", "OnEnable eye"}));
}

// Several objects are named Btn, so the tags serve as marks to tell which one a path reached.
TEST_F(SceneTest, PathLookupTellsEqualNamesApartByParent) {
    scene().Load([](Scene& s) {
        GameObject* root = s.CreateObject("GameView");
        GameObject* menu = s.CreateObject("MenuPanel", root);
        GameObject* over = s.CreateObject("OverPanel", root);
        s.CreateObject("Btn", menu)->tag = "menu";
        s.CreateObject("Btn", over)->tag = "over";
        // Builds Deep, Btn and Label inside each other under OverPanel, a second Btn one level
        // further down.
        s.CreateObject("Label", s.CreateObject("Btn", s.CreateObject("Deep", over)))->tag = "deep";
    });
    GameObject* root = scene().FindRoot("GameView");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindChild("MenuPanel/Btn")->tag, "menu");
    EXPECT_EQ(root->FindChild("OverPanel/Btn")->tag, "over");
    EXPECT_EQ(root->FindChild("OverPanel/Deep/Btn/Label")->tag, "deep");
    // This path starts with the name of the root object, while the paths given to FindChild start
    // below the object asked.
    EXPECT_EQ(GameObject::Find("GameView/OverPanel/Btn")->tag, "over");
    EXPECT_EQ(root->FindChild("MenuPanel/Missing"), nullptr);
    EXPECT_EQ(root->FindChild("Btn"), nullptr);  // not a direct child
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("over").size(), 1u);
}

// The builder is kept and run again by the reload. It counts its runs in a local variable held by
// reference, so it must not run after this test has returned.
TEST_F(SceneTest, ReloadRebuildsAtEndOfFrameAndKeepsSurvivors) {
    int builds = 0;
    scene().Load([&](Scene& s) {
        ++builds;
        s.CreateObject("level")->AddComponent<Recorder>("level");
        // The service survives the reload, so creating it in each run would leave two of them.
        if (builds == 1) {
            GameObject* service = s.CreateObject("Service");
            service->AddComponent<Recorder>("service");
            GameObject::DontDestroyOnLoad(service);
        }
    });
    Frames(1);
    Ref<GameObject> oldLevel(scene().FindRoot("level"));
    Ref<GameObject> service(scene().FindRoot("Service"));
    scene().RequestReload();
    EXPECT_TRUE(oldLevel);  // not before the frame ends
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldLevel);
    EXPECT_TRUE(service);
    EXPECT_NE(scene().FindRoot("level"), nullptr);
    EXPECT_EQ(IndexOf("OnDestroy service"), size_t(-1));
    EXPECT_NE(IndexOf("OnDestroy level"), size_t(-1));
    // The old level is gone before the new one wakes, so the two never exist side by side.
    EXPECT_LT(IndexOf("OnDestroy level"), IndexOf("Awake level"));
}

// Copies the name it is given: a string_view doesn't own its text, which may be gone when the test
// compares it.
struct Listener : Component {
    std::vector<std::pair<std::string, int>> got;
    void OnMessage(std::string_view n, int arg) override { got.emplace_back(std::string(n), arg); }
};

// Two components of the same type on one object: each must get the message exactly once, with its
// argument.
TEST_F(SceneTest, SendMessageReachesEveryComponentOfTheObject) {
    GameObject* g = nullptr;
    scene().Load([&](Scene& s) {
        g = s.CreateObject("item");
        g->AddComponent<Listener>();
        g->AddComponent<Listener>();
    });
    g->SendMessage("OnCenter", 7);
    for (Listener* l : g->GetComponents<Listener>())
        EXPECT_EQ(l->got, (std::vector<std::pair<std::string, int>>{{"OnCenter", 7}}));
}

TEST_F(SceneTest, ComponentsInChildrenSkipInactiveUnlessAsked) {
    GameObject* root = nullptr;
    scene().Load([&](Scene& s) {
        root = s.CreateObject("r");
        root->AddComponent<Listener>();
        GameObject* off = s.CreateObject("off", root);
        off->AddComponent<Listener>();
        off->SetActive(false);
        s.CreateObject("on", root)->AddComponent<Listener>();
    });
    // The search includes the object itself: its own listener and the one on "on" make 2, and
    // asking for inactive ones adds "off".
    EXPECT_EQ(root->GetComponentsInChildren<Listener>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Listener>(true).size(), 3u);
}

// A child's local position is scaled, then turned, then moved by the parent: (1, 0) becomes (2,
// 0), then (0, 2), then (10, 2).
TEST_F(SceneTest, WorldTransformComposesParentRotationAndScale) {
    scene().Load([](Scene& s) {
        GameObject* p = s.CreateObject("p");
        p->transform.localPosition = {10, 0, 0};
        p->transform.localRotation = Quat::EulerZ(90);
        p->transform.localScale = {2, 2, 1};
        s.CreateObject("c", p)->transform.localPosition = {1, 0, 0};
    });
    GameObject* c = scene().FindPath("p/c");
    Vec3 w = c->transform.position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // The way back undoes the same steps in reverse: (10, 4) less (10, 0) is (0, 4), turned back
    // it is (4, 0), and halved (2, 0).
    c->transform.SetPosition({10, 4, 0});
    EXPECT_NEAR(c->transform.localPosition.x, 2, 1e-4);
    EXPECT_NEAR(c->transform.localPosition.y, 0, 1e-4);
}

TEST_F(SceneTest, StateFillersAreReplacedByName) {
    int calls = 0;
    auto fill = [&calls](nlohmann::json& j) {
        ++calls;
        j["floors"] = calls;
    };
    app.SetStateFiller("floors", fill);
    app.SetStateFiller("floors", fill);  // a second scene load registers again
    // StateJson runs the registered fillers. Had the second registration been added beside the
    // first, calls would be 2.
    nlohmann::json j = app.StateJson();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(j["floors"], 1);
}
