#pragma once
#include "field/enemies/EnemyCtr.h"

// Standing, patrolling and flying enemies: the shared state step, and for
// all but the flyer, turning towards a player who lands on their floor.
class EnemyNormal : public Cloneable<EnemyNormal, EnemyCtr> {
public:
    void Update() override;
};
