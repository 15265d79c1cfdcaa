#pragma once
#include "field/enemies/EnemyCtr.h"

class GameObject;

// Rushes along its floor; on hitting a wall it pauses for two seconds, shows
// its wind-up for the last half second, then rushes back the other way.
class EnemyRush : public Cloneable<EnemyRush, EnemyCtr> {
public:
    GameObject* rushAni = nullptr;  // the wind-up animation (a child)
    float waitTime = 0;

    void Update() override;
    void RemapRefs(RefRemap& map) override;

private:
    void RushRoutine();
};
