/*
 * Links the component to its object's SpriteRenderer through a raw pointer while it is enabled.
 */
#include "engine/render/BlendOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void BlendOverlay::OnEnable() {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->overlay = this;
}
void BlendOverlay::OnDisable() {
    // An overlay that has since taken the slot stays.
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>(); sr && sr->overlay == this) sr->overlay = nullptr;
}
