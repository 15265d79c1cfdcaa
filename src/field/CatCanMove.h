#pragma once
#include "engine/core/Component.h"

class GameObject;

// A collected can or coin flying to its counter; it switches itself off on
// arrival and waits in the pool for the next pickup.
class CatCanMove : public Cloneable<CatCanMove> {
public:
    static constexpr float kSpeed = 3.5f;
    static constexpr float kArriveDistance = 0.2f;

    GameObject* rewardCatPos = nullptr;  // scene: the can counter
    GameObject* goldTran = nullptr;      // scene: the run's coin count
    GameObject* haveGoldTran = nullptr;  // scene: the gold total
    bool isGold = false;
    bool isOverPane = false;

    void Update() override;
    GameObject* Target() const;
};
