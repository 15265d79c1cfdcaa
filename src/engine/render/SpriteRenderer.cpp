#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/BlendOverlay.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/gfx/GfxDevice.h"

namespace {
// Unit square -> the sprite's rect in its object's space (world units, pivot at 0).
Affine2 UnitToLocal(const Sprite& s) {
    Vec2 ws = s.worldSize();
    return Affine2::Translate({-s.pivot.x * ws.x, -s.pivot.y * ws.y}) * Affine2::Scale(ws);
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
    Vec3 p = transform().position();
    if (!sprite) return {p, {}};
    Affine2 m = TransformAffine(transform()) * UnitToLocal(*sprite);
    Vec2 c[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({1, 1}), m.Apply({0, 1})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 q : c) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, p.z}, {hi.x - lo.x, hi.y - lo.y, 0}};
}

Color SpriteRenderer::drawnOverlay() const {
    if (!overlay || !overlay->isActiveAndEnabled()) return Color::White();
    return overlay->overlayColor.Softened(softTint);
}

void SpriteRenderer::Draw(GfxDevice& dev, const Camera& cam) {
    if (!sprite || !sprite->image) return;
    Affine2 m = cam.WorldToScreenAffine() * TransformAffine(transform()) * UnitToLocal(*sprite);
    // Flip flags mirror inside the sprite's own rect, about its pivot.
    if (flipX) m = m * Affine2::Translate({1, 0}) * Affine2::Scale({-1, 1});
    if (flipY) m = m * Affine2::Translate({0, 1}) * Affine2::Scale({1, -1});
    const Color color = drawnColor();
    dev.DrawSprite(*sprite, m, color);
    if (overlay && overlay->isActiveAndEnabled() && overlay->strength > 0) {
        // Overlay look without shaders: multiply by the overlay colour (dark
        // and mid tones take its shade), then add a little of it back so
        // highlights stay bright.
        Color oc = drawnOverlay();
        float k = Clamp(overlay->strength, 0, 1);
        dev.DrawSprite(*sprite, m, {Lerp(1, oc.r, k), Lerp(1, oc.g, k), Lerp(1, oc.b, k), color.a}, false, false,
                       GfxBlend::Multiply);
        dev.DrawSprite(*sprite, m, {oc.r * 0.25f * k, oc.g * 0.25f * k, oc.b * 0.25f * k, color.a}, false, false,
                       GfxBlend::Add);
    }
}
