/*
 * Flies a pickup icon to the counter its flags select. Launch sets the flags, picture and start
 * point and activates the object; Update then eases it towards Target and deactivates it on
 * arrival.
 */
#include "field/CatCanMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

void CatCanMove::Launch(Vec2 pos, bool gold, bool overPane, const SpritePtr& picture) {
    isGold = gold;
    isOverPane = overPane;
    if (gameObject()->childCount() > 0) {
        GameObject* face = gameObject()->GetChild(0);
        if (auto* sr = face->GetComponent<SpriteRenderer>()) sr->sprite = picture;
        else if (auto* img = face->GetComponent<UiImage>()) img->sprite = picture;
    }
    gameObject()->SetActive(true);
    transform().SetPosition({pos.x, pos.y, 0});
}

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
    // A share of the remaining distance, about 6 % at 60 frames per second, so the icon slows as
    // it nears. The clamp keeps a long frame from overshooting.
    float t = Clamp(kSpeed * Time::deltaTime(), 0, 1);
    Vec3 p = Vec3::Lerp(from, to, t);
    transform().SetPosition(p);
    if (Vec2::Distance(p.xy(), to.xy()) < kArriveDistance) gameObject()->SetActive(false);
}
