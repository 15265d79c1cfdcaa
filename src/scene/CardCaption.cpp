#include "scene/CardCaption.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// From no pill at the growth a card's band still holds to a full one.
constexpr float kPillFrom = 1.3f, kPillFull = 1.6f;
// Over how much card scale above hideBelow the caption fades in.
constexpr float kFadeSpan = 0.06f;
}  // namespace

void CardCaption::LateUpdate() {
    if (!caption) return;
    GameObject* parent = gameObject()->parent();
    auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return;
    // The scale of the card's band on the canvas: the carousel's rings scale
    // the rows and the cards in them.
    const Vec2 unit = parentRect->LocalToCanvas().ApplyVector({1, 0});
    const float cardScale = std::hypot(unit.x, unit.y);
    if (cardScale <= 0 || caption->fontSize <= 0) return;
    const float grow = std::max(1.0f, minFont / (cardScale * float(caption->fontSize)));
    gameObject()->transform.localScale = {grow, grow, 1};
    if (hug && !fitted_) {
        const Vec2 size = caption->preferredSize();
        auto* rt = gameObject()->GetComponent<RectTransform>();
        if (rt && size.x > 0) {
            rt->sizeDelta.x = size.x + pad;
            fitted_ = true;
        }
    }

    const float shown = Clamp01((cardScale - hideBelow) / kFadeSpan);
    const float onTag = pill ? Clamp01((grow - kPillFrom) / (kPillFull - kPillFrom)) : 0;
    Color c = Color::Lerp(inCard, onPill, onTag);
    c.a *= shown;
    caption->color = c;
    if (pill) pill->color.a = onTag * shown;
}
