/*
 * Draws a sprite or a flat colour into a rect, whole or partly filled. DrawUi first fits the rect
 * to the sprite's aspect, then builds a map from the unit square to the screen; plain, linear and
 * radial drawing all work in that square, so fitting and filling stay independent.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/ui/RectTransform.h"

namespace {
Color Mul(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

// Point where a ray from the centre of the unit square leaves it.
Vec2 OnSquare(float radians) {
    float dx = std::cos(radians), dy = std::sin(radians);
    // Scales the ray until its longer component reaches 0.5. At 45 degrees both are about 0.707,
    // so t is about 0.707 and the point is the corner (1, 1).
    float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

void UiImage::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = gameObject()->GetComponent<RectTransform>())
        rt->sizeDelta = {float(sprite->pixelWidth()), float(sprite->pixelHeight())};
}

void UiImage::DrawUi(GfxDevice& dev, const Affine2& toScreen, const Rect& rectIn, float alpha) {
    Color c = Mul(color, tint, alpha);
    if (c.a <= 0 || rectIn.width <= 0 || rectIn.height <= 0) return;
    Rect r = rectIn;
    // Covering wins when both aspect flags are set. A square sprite in a 200 x 100 rect becomes
    // 200 x 200, overflowing at the top; in a 100 x 200 rect it becomes 200 wide and starts 50 to
    // the left.
    if (coverAspect && sprite && sprite->pixelHeight() > 0) {
        float aspect = float(sprite->pixelWidth()) / float(sprite->pixelHeight());
        if (r.width / r.height > aspect) {
            r = {r.x, r.y, r.width, r.width / aspect};
        } else {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        }
    } else if (preserveAspect && sprite && sprite->pixelHeight() > 0) {
        // The opposite choice to covering: a square sprite in a 200 x 100 rect shrinks to 100 x
        // 100, with 50 free on either side.
        float aspect = float(sprite->pixelWidth()) / float(sprite->pixelHeight());
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    Affine2 quad = toScreen * Affine2::Translate(r.min()) * Affine2::Scale(r.size());
    float fill = Clamp(fillAmount, 0, 1);
    // A full fill takes the plain path whatever the method, so the code below sees only fill < 1.
    if (type == Type::Simple || fill >= 1) {
        if (sprite) dev.DrawSprite(*sprite, quad, c);
        else dev.FillRect(quad, c);
        return;
    }
    if (fill <= 0) return;
    if (fillMethod != FillMethod::Radial360) {
        // The same part selects both the picture area and the place it is drawn, so the picture is
        // revealed, not squeezed. Horizontal from the right at 0.25 gives x 0.75, width 0.25.
        Rect uv = fillMethod == FillMethod::Horizontal ? (fillOrigin == 1 ? Rect{1 - fill, 0, fill, 1} : Rect{0, 0, fill, 1})
                                                       : (fillOrigin == 1 ? Rect{0, 1 - fill, 1, fill} : Rect{0, 0, 1, fill});
        if (sprite) dev.DrawSpritePart(*sprite, uv, quad, c);
        else dev.FillRect(quad * Affine2::Translate(uv.min()) * Affine2::Scale(uv.size()), c);
        return;
    }
    // Radial: a fan from the centre sweeping fill x 360 degrees from the origin side.
    const float start = std::array<float, 4>{-90, 0, 90, 180}[size_t(std::clamp(fillOrigin, 0, 3))] * 3.14159265f / 180.0f;
    // Angles grow anticlockwise with y up, so a clockwise sweep is negative.
    const float sweep = fill * 2 * 3.14159265f * (fillClockwise ? -1.0f : 1.0f);
    constexpr int kSteps = 64;
    // Steps scale with the fill: 0.25 gives 16. As fill is below 1 here, steps never exceed
    // kSteps, which the fixed arrays below rely on.
    int steps = std::max(2, int(std::ceil(kSteps * fill)));
    GfxVertex v[kSteps + 2];
    int idx[kSteps * 3];
    v[0] = {quad.Apply({0.5f, 0.5f}), c, {0.5f, 0.5f}};
    for (int i = 0; i <= steps; ++i) {
        Vec2 q = OnSquare(start + sweep * float(i) / float(steps));
        // Node y runs up while the picture's v runs down, hence the flip.
        v[i + 1] = {quad.Apply(q), c, {q.x, 1 - q.y}};
    }
    for (int i = 0; i < steps; ++i) {
        idx[3 * i] = 0;
        idx[3 * i + 1] = i + 1;
        idx[3 * i + 2] = i + 2;
    }
    if (sprite) {
        // uv of the sprite rect inside its image.
        const Image& im = *sprite->image;
        for (int i = 0; i <= steps + 1 && i < kSteps + 2; ++i) {
            Vec2 uv = v[i].uv;
            // Moves the uv from the sprite's own rect into the whole image: with sprite x 64,
            // width 32 and image width 256, 0.5 becomes 80 / 256 = 0.3125.
            v[i].uv = {(sprite->x + uv.x * sprite->pixelWidth()) / float(im.width), (sprite->y + uv.y * sprite->pixelHeight()) / float(im.height)};
        }
        // Colours ride on the vertices for textured fans.
        dev.DrawTriangles(sprite.get(), v, steps + 2, idx, steps * 3);
    } else {
        dev.DrawTriangles(nullptr, v, steps + 2, idx, steps * 3);
    }
}
