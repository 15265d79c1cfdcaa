/*
 * Advances a wrapped angle and a sine-driven scale each frame; the default values swing the scale
 * between 0.92 and 1.08.
 */
#include "field/AuraSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void AuraSpin::Update() {
    float dt = Time::deltaTime();
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
    time_ += dt;
    float s = baseScale * (1 + pulse * std::sin(time_ * pulseHz * 6.2831853f));
    transform().SetLocalEulerZ(angle_);
    transform().localScale = {s, s, 1};
}
