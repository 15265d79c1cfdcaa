// The rush flight after ten cans: the player flies up several floors out of
// the simulation and lands back in it.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "field/PlayerCtr.h"

namespace {
constexpr float kRushEase = 1.5f;
// The flight ends this close below its target.
constexpr float kRushArrive = 1;
}  // namespace

void PlayerCtr::StartRush() {
    if (playerCol) playerCol->SetTrigger(true);
    if (rig) rig->SetSimulated(false);
    isRush = true;
}

bool PlayerCtr::FlyRush(Vec3 target, float dt) {
    Transform& t = transform();
    t.SetPosition(Vec3::Lerp(t.position(), target, Clamp(kRushEase * dt, 0, 1)));
    Vec3 s = t.localScale;
    t.localScale = {t.position().x > 0 ? -1.f : 1.f, s.y, s.z};
    if (t.position().y <= target.y - kRushArrive) return false;
    if (rig) {
        rig->SetVelocity({0, 0});
        rig->SetSimulated(true);
    }
    isRush = false;
    if (playerCol) playerCol->SetTrigger(false);
    return true;
}
