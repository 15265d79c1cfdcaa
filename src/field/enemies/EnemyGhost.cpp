/*
 * Takes a drifting enemy through four timed phases and derives its collider and opacity from the
 * current one. Each Update moves with the phase applied last frame, then advances phaseTime and
 * applies the new phase, so the edge check matches the collider state that held during the move.
 */
#include "field/enemies/EnemyGhost.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/FieldHost.h"

EnemyGhost::Phase EnemyGhost::PhaseAt(float t) {
    t = std::fmod(t, kCycle);
    // fmod keeps the sign of its input: -1 stays -1, then becomes 3.8 in the 4.8 second cycle,
    // which is in the faded phase.
    if (t < 0) t += kCycle;
    if (t < kSolidTime) return Phase::solid;
    t -= kSolidTime;
    if (t < kFlickerTime) return Phase::fading;
    t -= kFlickerTime;
    if (t < kFadedTime) return Phase::faded;
    return Phase::forming;
}

void EnemyGhost::StartUp() {
    EnemyCtr::StartUp();
    // Start somewhere in the solid part so neighbouring wisps fade apart.
    phaseTime = Random::Range(0.0f, kSolidTime);
    ApplyPhase();
}

void EnemyGhost::Update() {
    StateUpdate();
    if (!IsSolid(phase)) KeepInside();
    // It hovers: pushes from contacts must not carry it away.
    if (rig) rig->SetVelocity({0, 0});
    phaseTime = std::fmod(phaseTime + Time::deltaTime(), kCycle);
    ApplyPhase();
}

void EnemyGhost::KeepInside() {
    FieldHost* host = Host();
    if (!host || host->WallRightX() <= host->WallLeftX()) return;
    float x = transform().position().x;
    // The heading is tested as well, otherwise the enemy would turn again on each frame it spends
    // inside the margin.
    bool outLeft = x <= host->WallLeftX() + kHalfWidth && leftOrRight < 0;
    bool outRight = x >= host->WallRightX() - kHalfWidth && leftOrRight > 0;
    if (!outLeft && !outRight) return;
    leftOrRight = -leftOrRight;
    ChangeForwardSprite();
}

void EnemyGhost::ApplyPhase() {
    phase = PhaseAt(phaseTime);
    if (enemyCol && enemyCol->enabled() != IsSolid(phase)) enemyCol->SetEnabled(IsSolid(phase));
    if (!spr) return;
    float alpha = 1;
    switch (phase) {
        case Phase::solid: alpha = 1; break;
        case Phase::faded: alpha = kFadedAlpha; break;
        // Ten flickers a second announce the change.
        case Phase::fading:
        // Even tenths are opaque and odd ones faint: 2.25 gives 22 and alpha 1, 2.35 gives 23 and
        // alpha 0.2.
        case Phase::forming: alpha = int(phaseTime * 10) % 2 == 0 ? 1.0f : kFadedAlpha; break;
    }
    spr->color.a = alpha;
}
