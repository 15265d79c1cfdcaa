#include "field/RedLight.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void RedLight::Start() { spr = gameObject()->GetComponent<SpriteRenderer>(); }

void RedLight::Onoff(bool open) {
    if (spr) spr->SetEnabled(open);
}
