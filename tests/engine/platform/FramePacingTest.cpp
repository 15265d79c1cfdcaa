// How long the desktop loop waits between frames: away, on an ambient
// screen, while touched, in play.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacing.h"

TEST(FramePacingTest, PeriodFollowsWhatTheAppIsDoing) {
    // The inputs are, in order: in the background, target rate, ambient rate, and seconds since
    // the last touch.
    struct Case {
        const char* what;
        PaceInputs in;
        double period;
        bool wake;
    };
    // The ambient rate applies only when it is set, below the target, and the last touch is at
    // least kInteractionSeconds old; exactly that age already counts as long ago. So {false, 30,
    // 60, 5} stays at 1/30 s.
    const Case cases[] = {
        {"play", {false, 60, 0, 1e9}, 1.0 / 60, false},
        {"ambient screen, untouched", {false, 60, 30, 5}, 1.0 / 30, false},
        {"ambient screen, just touched", {false, 60, 30, 0.2}, 1.0 / 60, false},
        {"ambient screen, touch long ago", {false, 60, 30, FramePacing::kInteractionSeconds}, 1.0 / 30, false},
        {"ambient above the target is ignored", {false, 30, 60, 5}, 1.0 / 30, false},
        {"no target set", {false, 0, 0, 5}, 1.0 / 60, false},
        {"background", {true, 60, 0, 1e9}, 0.1, true},
        {"background beats a touch", {true, 60, 30, 0}, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePace p = FramePacing::Next(c.in);
        EXPECT_DOUBLE_EQ(p.period, c.period);
        EXPECT_EQ(p.wakeOnEvents, c.wake);
    }
}

class AppPaceTest : public AppTest {
protected:
    // The ambient rate and the input state are static and outlast the app, so they are reset here
    // before the base class tears down.
    void TearDown() override {
        Time::SetAmbientFrameRate(0);
        Input::Reset();
        AppTest::TearDown();
    }
};

TEST_F(AppPaceTest, TheAppPacesByItsStateAndThePlayersTouch) {
    Frames(1);
    EXPECT_DOUBLE_EQ(app.NextPace().period, 1.0 / 60);
    Time::SetAmbientFrameRate(30);
    Frames(1);
    EXPECT_DOUBLE_EQ(app.NextPace().period, 1.0 / 30);
    Input::FeedPointerDown({100, 100});
    Frames(1);
    EXPECT_DOUBLE_EQ(app.NextPace().period, 1.0 / 60) << "a finger on the screen";
    Input::FeedPointerUp();
    Frames(1);
    // Only one frame has passed since the release, so the touch still counts as recent.
    EXPECT_DOUBLE_EQ(app.NextPace().period, 1.0 / 60) << "just released";
    // The change is queued and takes effect in the next frame, hence Frames(1) before the check.
    app.QueueBackground();
    Frames(1);
    EXPECT_DOUBLE_EQ(app.NextPace().period, FramePacing::kBackgroundPeriod);
    EXPECT_TRUE(app.NextPace().wakeOnEvents);
    app.QueueForeground();
    Frames(1);
    EXPECT_FALSE(app.NextPace().wakeOnEvents);
}
