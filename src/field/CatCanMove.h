#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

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

    // Shows the picture on the icon's face (its first child) and sets off
    // from pos towards the coin total (isOverPane), the run's coins or the
    // can counter.
    void Launch(Vec2 pos, bool gold, bool overPane, const SpritePtr& picture);
    void Update() override;
    GameObject* Target() const;
};
