#pragma once
#include "field/enemies/EnemyCtr.h"

// The big standing enemy: it creeps towards the player only while the
// player stays on its floor, and stands still otherwise.
class EnemyBigOne : public Cloneable<EnemyBigOne, EnemyCtr> {
public:
    void Update() override;
};
