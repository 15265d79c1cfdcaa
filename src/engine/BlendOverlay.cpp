/*
 * While enabled, sits in its object's SpriteRenderer as the overlay; disabling clears the slot
 * only if still its own.
 */
#include "engine/BlendOverlay.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void BlendOverlay::OnEnable() {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->overlay = this;
}
void BlendOverlay::OnDisable() {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>(); sr && sr->overlay == this) sr->overlay = nullptr;
}
