#pragma once

// How the desktop loop waits between frames. Away in the background nothing
// is drawn and the loop wakes a few times a second only for what must go on
// (web requests, queued message boxes); a screen with only ambient motion
// runs at its lower rate until the player touches it; play runs at the
// target rate.
struct FramePace {
    double period = 1.0 / 60;  // seconds from one frame's start to the next
    bool wakeOnEvents = false;  // an OS event ends the wait early
};

struct PaceInputs {
    bool background = false;
    int targetFps = 60;    // 0 or less: 60
    int ambientFps = 0;    // 0: the screen wants the target rate
    double sinceInput = 1e9;  // seconds since the player last touched the game
};

class FramePacing {
public:
    static constexpr double kBackgroundPeriod = 0.1;  // at most ten wake-ups a second
    // After a touch, ambient screens follow the finger at the full rate this long.
    static constexpr double kInteractionSeconds = 1.0;

    static FramePace Next(const PaceInputs& in);
};
