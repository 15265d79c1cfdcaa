#pragma once
#include "field/enemies/EnemyCtr.h"

// An animated part of a bigger enemy (the bottom enemy's flames, the rusher's
// wind-up): cycles moveList every 0.2 seconds.
class EnemyBtmChildAni : public Cloneable<EnemyBtmChildAni, EnemyCtr> {
public:
    void Update() override;
};
