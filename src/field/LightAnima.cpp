#include "field/LightAnima.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"

void LightAnima::Start() {
    if (isSpriterender) spr = gameObject()->GetComponent<SpriteRenderer>();
    else img = gameObject()->GetComponent<UiImage>();
}

void LightAnima::Update() {
    delta += Time::deltaTime();
    // The frame changes on the first frame past the interval, so the rate
    // follows the frame times rather than an exact clock.
    if (delta <= deltaAni || rightLight.empty()) return;
    delta = 0;
    if (index >= int(rightLight.size())) index = 0;
    if (spr) spr->sprite = rightLight[size_t(index)];
    if (img) img->sprite = rightLight[size_t(index)];
    ++index;
    if (index >= int(rightLight.size())) index = 0;
}
