/*
 * Projects the UI node's screen centre into the world and moves this object there at z 0, or
 * leaves it in place without a camera or RectTransform.
 */
#include "field/ScreenAnchor.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScreenAnchor::LateUpdate() {
    Camera* cam = Camera::main();
    auto* rt = ui ? ui->GetComponent<RectTransform>() : nullptr;
    if (!cam || !rt) return;
    Vec3 w = cam->ScreenToWorldPoint({rt->screenCenter().x, rt->screenCenter().y, 0});
    transform().SetPosition({w.x, w.y, 0});
}
