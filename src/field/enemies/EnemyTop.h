#pragma once
#include "field/enemies/EnemyCtr.h"

// The top enemy: armed and dropped from the top edge by the controller, it
// falls under gravity as a trigger named "TopKill" and switches itself off
// once it is 15 below the player.
class EnemyTop : public Cloneable<EnemyTop, EnemyCtr> {
public:
    void Update() override;
};
