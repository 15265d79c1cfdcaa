/*
 * Recolours the UI image and the world sprite, whichever the object carries, with one tint on
 * trigger entry and the other on exit.
 */
#include "field/LightRing.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

void LightRing::Start() {
    if (!img) img = gameObject()->GetComponent<UiImage>();
    if (!spr) spr = gameObject()->GetComponent<SpriteRenderer>();
}

void LightRing::Tint(Color c) {
    if (img) img->color = c;
    if (spr) spr->color = c;
}

void LightRing::OnTriggerEnter2D(Collider2D*) { Tint(through); }
void LightRing::OnTriggerExit2D(Collider2D*) { Tint(imgNull); }
