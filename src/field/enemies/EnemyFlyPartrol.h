#pragma once
#include "field/enemies/EnemyCtr.h"

// The flying enemy: patrols above its floor's rope in the floor's flying
// slot and never turns towards the player.
class EnemyFlyPartrol : public Cloneable<EnemyFlyPartrol, EnemyCtr> {
public:
    static constexpr float kFlySpeed = 3.5f;
    static constexpr float kFlyHeight = 2.5f;

    void Update() override { StateUpdate(); }
    Vec3 TakeFloor(Line* l, Vec3 spawn) override;
};
