#pragma once
#include "field/enemies/EnemyCtr.h"

// The standing enemy: it waits on its floor and walks towards a player who
// lands there.
class EnemyNormal : public Cloneable<EnemyNormal, EnemyCtr> {
public:
    static constexpr float kChaseSpeed = 1;

    void Update() override;
    Vec3 TakeFloor(Line* l, Vec3 spawn) override { return StandOn(l, spawn, 0); }
    void NoticedPlayer() override { moveSpd = kChaseSpeed; }
};
