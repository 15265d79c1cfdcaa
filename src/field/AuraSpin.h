#pragma once
#include "engine/core/Component.h"

// Turns its object and breathes its scale: the glow behind an invulnerable
// player. It runs on game time, so it stops with the pause like the field.
class AuraSpin : public Cloneable<AuraSpin> {
public:
    float degreesPerSecond = 90;
    float baseScale = 1;
    float pulse = 0.08f;   // scale swing either side of baseScale
    float pulseHz = 2.5f;

    void Update() override;

private:
    float angle_ = 0, time_ = 0;
};
