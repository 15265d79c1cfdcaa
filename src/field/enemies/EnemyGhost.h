#pragma once
#include "field/enemies/EnemyCtr.h"

// The seventh kind: a wisp that hovers at jump height above its floor and
// drifts from wall to wall, fading in and out. It only kills while solid;
// it flickers for a moment before each change so a player can time a jump
// through it.
class EnemyGhost : public Cloneable<EnemyGhost, EnemyCtr> {
public:
    enum class Phase { solid, fading, faded, forming };

    static constexpr float kSolidTime = 2.2f;
    static constexpr float kFlickerTime = 0.5f;
    static constexpr float kFadedTime = 1.6f;
    static constexpr float kCycle = kSolidTime + kFlickerTime + kFadedTime + kFlickerTime;
    static constexpr float kFadedAlpha = 0.2f;
    // Half its width: it turns this far inside the screen's edge.
    static constexpr float kHalfWidth = 0.35f;

    float phaseTime = 0;  // seconds into the cycle
    Phase phase = Phase::solid;

    // The phase at a time into the cycle (wrapping).
    static Phase PhaseAt(float t);
    // Whether it touches (and kills) in a phase.
    static bool IsSolid(Phase p) { return p == Phase::solid || p == Phase::fading; }

    void StartUp() override;
    void Update() override;

    // While its collider is off the walls cannot turn it, so it turns at
    // the screen's edges (the controller's wall positions) itself.
    void KeepInside();

private:
    void ApplyPhase();
};
