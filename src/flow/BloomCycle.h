#pragma once
#include "engine/core/Math.h"

class Bloom;

// The bloom's tint through the climb: every fifth floor reached moves it on
// to the next of four colours (blue, green, red, white, then blue again),
// eased in over the following frames.
class BloomCycle {
public:
    static constexpr int kFloorsPerColour = 5;

    bool needChangeVol = false;  // a new colour is being eased in
    int colorIndex = 0;          // 0 before the first change, then 1..4

    // The run's score after a landing.
    void FloorReached(int score);
    // One frame's easing of bloom towards the colour due, if any.
    void ChangeVolColor(Bloom* bloom);
    // One frame's easing of bloom towards col; the change ends on arrival.
    void changeColorVol(Bloom* bloom, Color col);
};
