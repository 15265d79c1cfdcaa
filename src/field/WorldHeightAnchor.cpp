/*
 * Projects worldY to the screen and changes only the node's vertical position: screen y 300 with
 * above 40 gives 340.
 */
#include "field/WorldHeightAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void WorldHeightAnchor::LateUpdate() {
    Camera* cam = Camera::main();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!cam || !rt) return;
    float y = cam->WorldToScreenPoint({0, worldY, 0}).y;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y + above});
}
