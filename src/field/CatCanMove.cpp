#include "field/CatCanMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

GameObject* CatCanMove::Target() const {
    if (isGold && isOverPane) return haveGoldTran;
    if (isGold) return goldTran;
    return rewardCatPos;
}

void CatCanMove::Update() {
    GameObject* target = Target();
    if (!target) return;
    Vec3 to = target->transform.position();
    Vec3 from = transform().position();
    float t = Clamp(kSpeed * Time::deltaTime(), 0, 1);
    Vec3 p = Vec3::Lerp(from, to, t);
    transform().SetPosition(p);
    if (Vec2::Distance(p.xy(), to.xy()) < kArriveDistance) gameObject()->SetActive(false);
}
