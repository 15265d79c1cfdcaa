#pragma once
#include "field/enemies/EnemyCtr.h"

class GameObject;

// Rushes along its floor; on hitting a wall it pauses for two seconds, shows
// its wind-up for the last half second, then rushes back the other way.
class EnemyRush : public Cloneable<EnemyRush, EnemyCtr> {
public:
    GameObject* rushAni = nullptr;  // the wind-up animation (a child)
    float waitTime = 0;

    static constexpr float kRushSpeed = 9;
    // It runs this far below the spawn point, low on its rope.
    static constexpr float kRushDrop = 1;

    void Update() override;
    void RemapRefs(RefRemap& map) override;
    Vec3 TakeFloor(Line* l, Vec3 spawn) override;
    // A wall stops the rush for the pause before the next.
    void TurnedAtWall() override {
        needWait = true;
        state = EnemyState::idle;
    }

private:
    void RushRoutine();
};
