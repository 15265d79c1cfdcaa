#include "field/ScreenAnchor.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void ScreenAnchor::LateUpdate() {
    Camera* cam = Camera::main();
    auto* rt = ui ? ui->GetComponent<RectTransform>() : nullptr;
    if (!cam || !rt) return;
    Vec3 w = cam->ScreenToWorldPoint({rt->screenCenter().x, rt->screenCenter().y, 0});
    transform().SetPosition({w.x, w.y, 0});
}
