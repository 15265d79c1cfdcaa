#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/GfxSdl.h"

// Planning a sprite's blit: the path it takes and the pixels it covers.

using gfx::Byte;
using gfx::Sdl;
using gfx::SdlBlend;

namespace {
// Opaque pictures drawn plainly need no blending: the copy is then a plain
// one, which software renderers also scale fast.
SDL_BlendMode SpriteBlend(const Image& img, GfxBlend b, Color c) {
    bool plain = img.opaque && b == GfxBlend::Alpha && Byte(c.r) == 255 && Byte(c.g) == 255 && Byte(c.b) == 255 &&
                 Byte(c.a) == 255;
    return plain ? SDL_BLENDMODE_NONE : SdlBlend(b);
}
}  // namespace

ScaledCopies::Source GfxDevice::SourceRect(const Sprite& s) const {
    if (scale_ >= 1) return {s.x, s.y, s.pixelWidth(), s.pixelHeight()};
    const Image& img = *s.image;
    float kx = float(textures_.TexturePixels(img.width)) / float(img.width);
    float ky = float(textures_.TexturePixels(img.height)) / float(img.height);
    int x0 = int(std::lround(s.x * kx)), y0 = int(std::lround(s.y * ky));
    int x1 = int(std::lround((s.x + s.pixelWidth()) * kx)), y1 = int(std::lround((s.y + s.pixelHeight()) * ky));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

GfxDevice::SpriteBlit GfxDevice::PlanSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY,
                                            GfxBlend blend) const {
    SpriteBlit p;
    p.mode = int(SpriteBlend(*s.image, blend, c));
    Vec2 ax{m.a, m.b}, ay{m.c, m.d};
    float lx = ax.Length(), ly = ay.Length();
    if (lx < 1e-4f || ly < 1e-4f || OutsideTarget(m)) return p;
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(Vec2::Dot(ax, ay)) >= 1e-3f * lx * ly) {
        // Skewed (rotated parent, unevenly scaled child): two triangles.
        p.path = SpritePath::Triangles;
        return p;
    }
    // A rotated, scaled and possibly mirrored rectangle: one RenderCopyEx.
    SDL_FPoint cs = Sdl(m.Apply({0.5f, 0.5f}), th_);
    p.dst = {cs.x - lx * 0.5f, cs.y - ly * 0.5f, lx, ly};
    p.lx = lx, p.ly = ly;
    bool mirror = det < 0;  // one axis reversed: show mirrored along x
    p.angle = std::atan2(m.b, m.a) * 57.29577951308232;
    if (mirror) p.angle = std::atan2(-m.b, -m.a) * 57.29577951308232;
    if (mirror != flipX) p.flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) p.flip |= SDL_FLIP_VERTICAL;
    bool upright = std::fabs(p.angle) < 1e-3;
    p.path = upright && p.flip == SDL_FLIP_NONE ? SpritePath::Float : SpritePath::Rotated;
    if (!upright || !software_) return p;
    // The software renderer's flipping and rotating path goes through
    // scratch surfaces on every call, and its scaled blended blits take a
    // slow per-pixel path, so software draws use a pre-scaled (and
    // pre-mirrored) copy, cached per size, and blit it unscaled. Whole
    // pixels: a size off by a rounding error would scale too.
    ScaledCopies::Source r = SourceRect(s);
    int x0 = int(std::lround(p.dst.x)), y0 = int(std::lround(p.dst.y));
    int w = int(std::lround(lx)), h = int(std::lround(ly));
    // Scaled anyway: round the edges rather than the size, so pictures laid
    // edge to edge meet without a row of bare pixels between them.
    if (w != r.w || h != r.h)
        w = int(std::lround(p.dst.x + lx)) - x0, h = int(std::lround(p.dst.y + ly)) - y0;
    p.d = {x0, y0, w, h};
    bool inside = p.d.x >= 0 && p.d.y >= 0 && p.d.x + w <= tw_ && p.d.y + h <= th_;
    if (p.flip == SDL_FLIP_NONE && w == r.w && h == r.h) p.path = SpritePath::Direct;
    else if (p.flip == SDL_FLIP_NONE && p.mode == int(SDL_BLENDMODE_NONE) && inside) p.path = SpritePath::DirectScaled;
    else p.path = SpritePath::Copy;
    return p;
}

bool GfxDevice::Covers(const SpriteBlit& p) const {
    switch (p.path) {
        case SpritePath::Direct:
        case SpritePath::DirectScaled:
        case SpritePath::Copy: return p.d.x <= 0 && p.d.y <= 0 && p.d.x + p.d.w >= tw_ && p.d.y + p.d.h >= th_;
        case SpritePath::Float:
        case SpritePath::Rotated:
            return p.dst.x <= 0.01f && p.dst.y <= 0.01f && p.dst.x + p.dst.w >= float(tw_) - 0.01f &&
                   p.dst.y + p.dst.h >= float(th_) - 0.01f;
        default: return false;
    }
}

bool GfxDevice::OutsideTarget(const Affine2& m) const {
    // The quad's corners, with a margin for rounding to whole pixels: a
    // sprite wholly off the target draws nothing, so it needs no texture,
    // no scaled copy and no blit.
    constexpr float kMargin = 2;
    Vec2 p[4] = {m.Apply({0, 0}), m.Apply({1, 0}), m.Apply({0, 1}), m.Apply({1, 1})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return x1 < -kMargin || y1 < -kMargin || x0 > float(tw_) + kMargin || y0 > float(th_) + kMargin;
}
