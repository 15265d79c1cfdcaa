#pragma once
#include "field/enemies/EnemyCtr.h"

// The big standing enemy: it creeps towards the player only while the
// player stays on its floor, and stands still otherwise.
class EnemyBigOne : public Cloneable<EnemyBigOne, EnemyCtr> {
public:
    static constexpr float kCreepSpeed = 0.3f;

    void Update() override;
    Vec3 TakeFloor(Line* l, Vec3 spawn) override { return StandOn(l, spawn, 0); }
    void NoticedPlayer() override { moveSpd = kCreepSpeed; }
};
