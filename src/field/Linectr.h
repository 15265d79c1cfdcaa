#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EdgeCollider2D;
class PlayerCtr;
class EnemyCtr;

// A rigid floor on an edge collider standing in the scene (the start floor).
// It only turns solid once the player has risen above it.
class Linectr : public Cloneable<Linectr> {
public:
    EdgeCollider2D* line = nullptr;
    PlayerCtr* player = nullptr;
    Ref<EnemyCtr> enemy;
    int id = 0;

    void Start() override;
    void Update() override;
    void ResetLine(int index);
    bool isSolid() const;
};
