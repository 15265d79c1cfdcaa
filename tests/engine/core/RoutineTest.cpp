/*
 * Steps coroutines through fixed-length frames and reads what they did from a log. StartRoutine
 * ties a routine to a component and runs it up to its first wait; after that Frames moves it on.
 * The routine lives no longer than its component can run it: destroying or deactivating the
 * object, reloading the scene or calling StopRoutine ends it. The returned RoutineId can still be
 * asked about afterwards, when the component itself may be gone.
 */
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {
struct Runner : Component {
    std::vector<std::string> log;
    double startedAt = 0;
    bool flag = false;

    Routine Sequence() {
        log.push_back("begin");
        co_await WaitForSeconds{1.0};
        // Hundredths of a second, rounded, so the small error from adding up 0.02 fifty times
        // doesn't show in the text.
        log.push_back("after 1s at " + std::to_string(int(Time::time() * 100 + 0.5)));
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag");
        // The child runs inside this wait: its first line is logged in the same frame as "flag",
        // and the parent goes on when the child returns.
        co_await Child();
        log.push_back("child done");
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
    }
    Routine Child() {
        log.push_back("child begin");
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine Forever() {
        // The wait comes before the log line, so starting logs nothing and n frames give n ticks.
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};
}  // namespace

class RoutineTest : public AppTest {
protected:
    // The builder outlives this call: a reload runs it again.
    Runner* MakeRunner() {
        // A reload sets runner_ to a new object, so a pointer returned earlier must not be used
        // after one.
        scene().Load([this](Scene& s) { runner_ = s.CreateObject("runner")->AddComponent<Runner>(); });
        return runner_;
    }
    Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, WaitsCountGameTimeAndRunInOrder) {
    Runner* r = MakeRunner();
    StartRoutine(r, r->Sequence());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
    // One frame short of the full second; the 50th frame ends the wait.
    Frames(49, 0.02);  // 0.98 s
    EXPECT_EQ(r->log.size(), 1u);
    Frames(1, 0.02);
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[1], "after 1s at 100");
    Frames(5, 0.02);
    EXPECT_EQ(r->log.size(), 2u);
    r->flag = true;
    Frames(1, 0.02);
    EXPECT_EQ(r->log.back(), "child begin");
    // One frame carries the routine through three steps: the child's NextFrame ends, the parent
    // resumes, and its end-of-frame wait ends before Frames returns.
    Frames(1, 0.02);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "after 1s at 100", "flag", "child begin", "child end",
                                                "child done", "end of frame"}));
}

TEST_F(RoutineTest, TimeScaleZeroStandsWaitsStill) {
    Runner* r = MakeRunner();
    StartRoutine(r, r->Sequence());
    Time::SetTimeScale(0);
    Frames(200, 0.02);  // 4 s of real frames
    EXPECT_EQ(r->log.size(), 1u);
    Time::SetTimeScale(1);
    // A full second is still needed, so the 4 s at scale 0 counted for nothing.
    Frames(50, 0.02);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(RoutineTest, RoutineEndsSilentlyWhenItsObjectIsDestroyed) {
    Runner* r = MakeRunner();
    RoutineId id = StartRoutine(r, r->Forever());
    Frames(3);
    EXPECT_EQ(r->log.size(), 3u);
    EXPECT_TRUE(RoutineRunning(id));
    GameObject::Destroy(r->gameObject());
    Frames(3);  // the runner is freed: its routine must not touch it
    EXPECT_FALSE(RoutineRunning(id));
    // The count shows that the routine was let go, not just marked as finished.
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    Runner* r = MakeRunner();
    StartRoutine(r, r->Forever());
    Frames(2);
    r->gameObject()->SetActive(false);
    // Activating the object again doesn't bring the routine back: the log stays at the 2 ticks
    // from before.
    r->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(r->log.size(), 2u);
}

TEST_F(RoutineTest, ReloadEndsRoutinesOfTheOldScene) {
    Runner* r = MakeRunner();
    RoutineId id = StartRoutine(r, r->Forever());
    scene().RequestReload();
    Frames(2);
    EXPECT_FALSE(RoutineRunning(id));
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    Runner* r = MakeRunner();
    RoutineId a = StartRoutine(r, r->Forever());
    RoutineId b = StartRoutine(r, r->Forever());
    StopRoutine(a);
    Frames(2);
    EXPECT_FALSE(RoutineRunning(a));
    EXPECT_TRUE(RoutineRunning(b));
    // Two frames of one routine; with both running there would be 4 ticks.
    EXPECT_EQ(r->log.size(), 2u);
}
