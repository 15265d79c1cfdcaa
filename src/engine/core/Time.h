#pragma once
#include <cstdint>

// Frame and game time. Game time (time, deltaTime) is scaled by timeScale and
// stands still at 0; unscaled time and real time always run.
class Time {
public:
    static float deltaTime();  // fixedDeltaTime while a fixed step runs
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedStep; }
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();  // game time since start
    static double unscaledTime();
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The rate for a screen whose only motion is ambient (a menu): frames
    // come at this rate until the player touches it, then at the target rate
    // for a moment. 0: the screen needs the target rate.
    static int ambientFrameRate();
    static void SetAmbientFrameRate(int fps);

    static constexpr float kFixedStep = 0.02f;

    // Engine side.
    static void Reset();
    static void BeginFrame(double unscaledDt, double realNow);
    static void SetInFixedStep(bool inStep);
    static void AdvanceFixed();
};
