/*
 * Switches the object's sprite renderer, cached by Start; a null spr makes Onoff do nothing.
 */
#include "field/RedLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void RedLight::Start() { spr = gameObject()->GetComponent<SpriteRenderer>(); }

void RedLight::Onoff(bool open) {
    if (spr) spr->SetEnabled(open);
}
