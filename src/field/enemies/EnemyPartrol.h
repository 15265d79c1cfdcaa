#pragma once
#include "field/enemies/EnemyCtr.h"

// The patrolling enemy: walks its floor from wall to wall. Over a floor the
// player is not on it glides just above the rope (no longer touching it),
// and stands on it again once the player arrives.
class EnemyPartrol : public Cloneable<EnemyPartrol, EnemyCtr> {
public:
    static constexpr float kWalkSpeed = 1;
    // How far it lifts off the rope when it starts to glide.
    static constexpr float kGlideLift = 0.03f;

    void Update() override;
    Vec3 TakeFloor(Line* l, Vec3 spawn) override { return StandOn(l, spawn, kWalkSpeed); }
    void PlayerArrived() override;
    void StoodOn(Line* l) override;
    bool WalksByTransform() const override;
};
