/*
 * Holds all clocks in one global state, which BeginFrame advances by one frame: unscaled time by
 * the raw step, game time by the step times the scale.
 */
#include "engine/core/Time.h"

namespace {
struct State {
    float dt = 0, udt = 0, scale = 1;
    double time = 0, utime = 0, real = 0;
    int64_t frames = 0;
    int target = 60;
    int ambient = 0;
    bool inFixed = false;
} g;
}  // namespace

float Time::deltaTime() { return g.inFixed ? kFixedStep : g.dt; }
float Time::unscaledDeltaTime() { return g.udt; }
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float s) { g.scale = s < 0 ? 0 : s; }
double Time::time() { return g.time; }
double Time::unscaledTime() { return g.utime; }
double Time::realtimeSinceStartup() { return g.real; }
int64_t Time::frameCount() { return g.frames; }
int Time::targetFrameRate() { return g.target; }
void Time::SetTargetFrameRate(int fps) { g.target = fps; }
int Time::ambientFrameRate() { return g.ambient; }
void Time::SetAmbientFrameRate(int fps) { g.ambient = fps < 0 ? 0 : fps; }

void Time::Reset() { g = State{}; }

void Time::BeginFrame(double udt, double realNow) {
    ++g.frames;
    g.udt = float(udt);
    g.dt = float(udt * g.scale);
    g.utime += udt;
    // Summed in double from the raw step, as adding the rounded g.dt would let errors pile up. At
    // scale 0.5 a step of 0.02 adds 0.01 here.
    g.time += udt * g.scale;
    g.real = realNow;
}

void Time::SetInFixedStep(bool in) { g.inFixed = in; }
void Time::AdvanceFixed() {}
