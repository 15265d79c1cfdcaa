#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/GfxSdl.h"

// Running a recorded frame's draws on the SDL renderer.

using gfx::Byte;
using gfx::ColorMod;
using gfx::Sdl;
using gfx::SdlBlend;

namespace {
// A tint as R, G, B, A bytes, the high one first.
uint32_t TintOf(Color c) {
    return uint32_t(Byte(c.r)) << 24 | uint32_t(Byte(c.g)) << 16 | uint32_t(Byte(c.b)) << 8 | uint32_t(Byte(c.a));
}
}  // namespace

const GfxVertex* GfxDevice::ToTarget(const GfxVertex* v, int n) {
    if (scale_ == 1) return v;
    targetVerts_.assign(v, v + n);
    for (GfxVertex& t : targetVerts_) t.pos = t.pos * scale_;
    return targetVerts_.data();
}

void GfxDevice::Run(const FrameRecord& f, size_t first, const std::vector<PixelRect>& clip) {
    Upload(f, first, clip);
    RunRange(f, first, f.cmds.size(), clip);
}

void GfxDevice::Upload(const FrameRecord& f, size_t first, const std::vector<PixelRect>& clip) {
    // A picture drawn through a scaled copy needs no texture of its own,
    // nor one drawn wholly off the target, hidden or outside the regions.
    textures_.UploadNew(
        f.images,
        [&](size_t i) {
            const DrawCmd& k = f.cmds[i];
            if (i < first || scaled_.HasImage(k.imageId)) return true;
            if (k.kind == CmdKind::Sprite && OutsideTarget(ToTarget(k.m))) return true;
            return !clip.empty() && std::none_of(clip.begin(), clip.end(),
                                                 [&](const PixelRect& r) { return r.Meets(k.bounds); });
        },
        framesRendered_);
}

void GfxDevice::RunRange(const FrameRecord& f, size_t from, size_t to, const std::vector<PixelRect>& clip) {
    for (size_t i = from; i < to; ++i) {
        if (clip.empty()) {
            RunCmd(f.cmds[i], f.images[i], f);
            continue;
        }
        // Once in each region it meets, clipped to it (the regions do not overlap).
        for (const PixelRect& r : clip) {
            if (!r.Meets(f.cmds[i].bounds)) continue;
            clip_ = &r;
            ApplyClip();
            RunCmd(f.cmds[i], f.images[i], f);
        }
        clip_ = nullptr;
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void GfxDevice::ApplyClip() {
    // Switching render targets (a scaled copy being made) drops SDL's clip.
    if (!clip_) return;
    SDL_Rect c{clip_->x0, clip_->y0, clip_->x1 - clip_->x0, clip_->y1 - clip_->y0};
    SDL_RenderSetClipRect(renderer_, &c);
}

void GfxDevice::Clear(Color c, const std::vector<PixelRect>& clip) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    if (clip.empty()) {
        SDL_RenderClear(renderer_);
        return;
    }
    for (const PixelRect& r : clip) {
        SDL_Rect q{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderFillRect(renderer_, &q);
    }
}

namespace {
// Target pixels holding the box lo..hi (target pixels, y up), with a margin
// for rounding to whole pixels.
PixelRect Box(Vec2 lo, Vec2 hi, int th, int margin) {
    return {int(std::floor(lo.x)) - margin, int(std::floor(float(th) - hi.y)) - margin, int(std::ceil(hi.x)) + margin,
            int(std::ceil(float(th) - lo.y)) + margin};
}
}  // namespace

void GfxDevice::Bound(DrawCmd& k, const GfxVertex* v, int nv) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    auto take = [&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    int margin = 2;
    switch (k.kind) {
        case CmdKind::Bloom: k.bounds = {0, 0, tw_, th_}; return;
        case CmdKind::Triangles:
        case CmdKind::Strip:
            for (int i = 0; i < nv; ++i) take(v[i].pos * scale_);
            margin = 4;  // strips overlap their columns by a pixel
            break;
        default: {
            Affine2 m = ToTarget(k.m);
            for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) take(m.Apply(p));
        }
    }
    k.bounds = Box(lo, hi, th_, margin).Clipped(tw_, th_);
    // Software blits that scale start their source where the clip cuts
    // them, so a clipped one differs from the whole: such a draw is redrawn
    // whole or not at all. The others (unscaled and rotated blits,
    // triangles, fills) and every draw of a GPU renderer clip exactly.
    if (!software_) return;
    if (k.kind == CmdKind::Text) {
        const Affine2 m = ToTarget(k.m);
        k.wholeOnly = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0 &&
                      !(std::fabs(m.a - float(k.sw)) < 0.5f && std::fabs(m.d - float(k.sh)) < 0.5f);
    }
}

void GfxDevice::RunCmd(const DrawCmd& k, const std::shared_ptr<const Image>& img, const FrameRecord& f) {
    const GfxVertex* v = f.vertices.data() + k.firstVertex;
    switch (k.kind) {
        case CmdKind::Sprite: {
            if (!img) return;
            Sprite s;
            s.image = img;
            s.x = k.sx, s.y = k.sy, s.w = k.sw, s.h = k.sh;
            RunSprite(s, ToTarget(k.m), k.color, k.flipX, k.flipY, k.blend);
            return;
        }
        case CmdKind::Fill: RunFill(ToTarget(k.m), k.color); return;
        case CmdKind::Triangles:
            RunTriangles(img.get(), ToTarget(v, int(k.vertices)), int(k.vertices), f.indices.data() + k.firstIndex,
                         int(k.indices), k.blend);
            return;
        case CmdKind::Strip: RunStrip(ToTarget(v, int(k.vertices)), int(k.vertices) / 2); return;
        case CmdKind::Text: RunText(k); return;
        case CmdKind::Bloom: {
            // Its samples are of a frame with a glow already, or elsewhere.
            glowKept_ = false;
            SDL_Texture* on = SDL_GetRenderTarget(renderer_);
            bloom_.Run(on, on, tw_, th_, k.color, k.value, clip_ ? std::vector<PixelRect>{*clip_} : std::vector<PixelRect>{});
            ApplyClip();
            return;
        }
    }
}

SDL_Texture* GfxDevice::TextureOf(const Image& img) { return textures_.Get(img, framesRendered_); }

void GfxDevice::RunStrip(const GfxVertex* v, int points) {
    // Software path for plain-coloured strips: thin triangles cost the
    // software rasteriser their whole bounding box, so each segment is
    // filled as narrow columns (or rows, where it runs steeply).
    constexpr float kStep = 3;
    for (int i = 0; i + 1 < points; ++i) {
        const GfxVertex *a0 = &v[2 * i], *b0 = &v[2 * i + 1], *a1 = &v[2 * i + 2], *b1 = &v[2 * i + 3];
        Vec2 c0 = (a0->pos + b0->pos) * 0.5f, c1 = (a1->pos + b1->pos) * 0.5f;
        float w0 = Vec2::Distance(a0->pos, b0->pos) * 0.5f, w1 = Vec2::Distance(a1->pos, b1->pos) * 0.5f;
        Vec2 d = c1 - c0;
        float len = d.Length();
        if (len < 1e-3f) continue;
        Color c = Color::Lerp(a0->color, a1->color, 0.5f);
        if (c.a <= 0) continue;
        bool across = std::fabs(d.x) >= std::fabs(d.y);  // columns along x
        float major = across ? d.x : d.y, minor = across ? d.y : d.x;
        float secant = len / std::fabs(major), slope = std::fabs(minor / major);
        float from = across ? c0.x : c0.y, to = across ? c1.x : c1.y;
        float lo = std::min(from, to), hi = std::max(from, to);
        rects_.clear();
        for (float m = lo; m < hi; m += kStep) {
            float step = std::min(kStep, hi - m);
            float t = (m + step * 0.5f - from) / major;
            float centre = (across ? c0.y : c0.x) + minor * t;
            float half = Lerp(w0, w1, t) * secant + slope * step * 0.5f;
            // Opaque columns overlap by a pixel so rounding leaves no seams;
            // translucent ones would show the overlap, so they cover whole
            // pixels that meet exactly, across segments too.
            float at = m, run = step + 1;
            if (c.a < 1) {
                at = std::round(m);
                run = std::round(m + step) - at;
                if (run <= 0) continue;
            }
            if (across) rects_.push_back({at, th_ - centre - half, run, 2 * half});
            else rects_.push_back({centre - half, th_ - at - run, 2 * half, run});
        }
        SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectsF(renderer_, rects_.data(), int(rects_.size()));
    }
}

void GfxDevice::RunSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY, GfxBlend blend) {
    const SpriteBlit p = PlanSprite(s, m, c, flipX, flipY, blend);
    const SDL_BlendMode mode = SDL_BlendMode(p.mode);
    ScaledCopies::Source r = SourceRect(s);
    SDL_Rect src{r.x, r.y, r.w, r.h};
    const SDL_Rect d{p.d.x, p.d.y, p.d.w, p.d.h};
    const SDL_FRect dst{p.dst.x, p.dst.y, p.dst.w, p.dst.h};
    // The picture's own texture, on first need: a sprite drawn through its
    // scaled copy leaves it unused, so Sweep (or ScaledTexture) can free it.
    SDL_Texture* t = nullptr;
    auto texture = [&] {
        if (!t && (t = TextureOf(*s.image))) {
            textures_.MarkDrawn(*s.image, framesRendered_);
            ColorMod(t, c);
            SDL_SetTextureBlendMode(t, mode);
        }
        return t;
    };
    // Software: a tinted sprite is blended in a loop of our own, from its
    // picture's texture (software textures are plain memory) when drawn at
    // its size, else from its copy in memory.
    const uint32_t tint = TintOf(c);
    if (software_ && tint != ScaledCopies::kPlain && p.path == SpritePath::Direct &&
        BlendFromTexture(texture(), src, {d.x, d.y, d.x + d.w, d.y + d.h}, tint, mode))
        return;
    if (software_ && tint != ScaledCopies::kPlain && p.path == SpritePath::Copy) {
        if (auto copy = scaled_.InMemory(s, r, p.d.w, p.d.h, p.flip, framesRendered_))
            if (BlendInMemory(*copy, {d.x, d.y, d.x + d.w, d.y + d.h}, tint, mode)) return;
        // Making the copy switched targets, which drops SDL's clip.
        ApplyClip();
    }
    switch (p.path) {
        case SpritePath::None: return;
        case SpritePath::Direct:
        case SpritePath::DirectScaled:
            // A copy at this size made for another draw (the same picture
            // partly off the target) is the same nearest-pixel stretch.
            if (SDL_Texture* copy = p.path == SpritePath::DirectScaled ? scaled_.Find(s, p.d.w, p.d.h, p.flip, framesRendered_) : nullptr) {
                ColorMod(copy, c);
                SDL_SetTextureBlendMode(copy, mode);
                SDL_RenderCopy(renderer_, copy, nullptr, &d);
                return;
            }
            if (texture()) SDL_RenderCopy(renderer_, t, &src, &d);
            return;
        case SpritePath::Copy: {
            SDL_Texture* scaled = scaled_.Get(s, r, p.d.w, p.d.h, p.flip, framesRendered_);
            ApplyClip();
            if (scaled) {
                ColorMod(scaled, c);
                SDL_SetTextureBlendMode(scaled, mode);
                SDL_RenderCopy(renderer_, scaled, nullptr, &d);
                return;
            }
            if (!texture()) return;
            if (p.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, t, &src, &dst);
            else SDL_RenderCopyExF(renderer_, t, &src, &dst, -p.angle, nullptr, SDL_RendererFlip(p.flip));
            return;
        }
        case SpritePath::Float:
            if (texture()) SDL_RenderCopyF(renderer_, t, &src, &dst);
            return;
        case SpritePath::Rotated:
            if (texture()) SDL_RenderCopyExF(renderer_, t, &src, &dst, -p.angle, nullptr, SDL_RendererFlip(p.flip));
            return;
        case SpritePath::Triangles: break;
    }
    float u0 = float(s.x) / s.image->width, u1 = float(s.x + s.pixelWidth()) / s.image->width;
    float v0 = float(s.y + s.pixelHeight()) / s.image->height, v1 = float(s.y) / s.image->height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    GfxVertex v[4] = {{m.Apply({0, 0}), c, {u0, v0}}, {m.Apply({1, 0}), c, {u1, v0}},
                      {m.Apply({1, 1}), c, {u1, v1}}, {m.Apply({0, 1}), c, {u0, v1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    RunTriangles(s.image.get(), v, 4, idx, 6, blend);
}

void GfxDevice::RunFill(const Affine2& m, Color c) {
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        Vec2 p0 = m.Apply({0, 0}), p1 = m.Apply({1, 1});
        SDL_FRect r{std::min(p0.x, p1.x), th_ - std::max(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    GfxVertex v[4] = {{m.Apply({0, 0}), c, {}}, {m.Apply({1, 0}), c, {}}, {m.Apply({1, 1}), c, {}}, {m.Apply({0, 1}), c, {}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    RunTriangles(nullptr, v, 4, idx, 6, GfxBlend::Alpha);
}

void GfxDevice::RunTriangles(const Image* img, const GfxVertex* v, int nv, const int* idx, int ni, GfxBlend blend) {
    if (nv <= 0 || ni <= 0) return;
    SDL_Texture* t = nullptr;
    if (img) {
        t = TextureOf(*img);
        textures_.MarkDrawn(*img, framesRendered_);
        if (!t) return;
        ColorMod(t, Color::White());
        SDL_SetTextureBlendMode(t, SdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(blend));
    }
    xy_.resize(size_t(nv) * 2);
    uv_.resize(size_t(nv) * 2);
    colors_.resize(size_t(nv));
    for (int i = 0; i < nv; ++i) {
        SDL_FPoint p = Sdl(v[i].pos, th_);
        xy_[2 * i] = p.x;
        xy_[2 * i + 1] = p.y;
        uv_[2 * i] = v[i].uv.x;
        uv_[2 * i + 1] = v[i].uv.y;
        SDL_Color c{Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
        std::memcpy(&colors_[size_t(i)], &c, sizeof c);
    }
    SDL_RenderGeometryRaw(renderer_, t, xy_.data(), 8, reinterpret_cast<const SDL_Color*>(colors_.data()), 4,
                          t ? uv_.data() : nullptr, 8, nv, idx, ni, 4);
}

void GfxDevice::RunText(const DrawCmd& k) {
    labels_.Touch(k.label, k.labelTex, framesRendered_);
    SDL_Texture* tex = k.labelTex;
    const Affine2 m = ToTarget(k.m);
    const uint32_t tint = TintOf(k.color);
    const bool unscaled = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a - float(k.sw)) < 0.5f &&
                          std::fabs(m.d - float(k.sh)) < 0.5f;
    // Software, tinted and unscaled: its ink blended from the raster in a
    // loop of our own, with no tinted copy.
    if (software_ && tint != ScaledCopies::kPlain && unscaled && tex) {
        if (k.ink.empty()) return;
        const Vec2 p = m.Apply({0, 1});
        const int x = int(std::lround(p.x)) + k.ink.x0, y = int(std::lround(th_ - p.y)) + k.ink.y0;
        const SDL_Rect ink{k.ink.x0, k.ink.y0, k.ink.x1 - k.ink.x0, k.ink.y1 - k.ink.y0};
        if (BlendFromTexture(tex, ink, {x, y, x + ink.w, y + ink.h}, tint, SDL_BLENDMODE_BLEND)) return;
    }
    SDL_Texture* tinted = tint != ScaledCopies::kPlain ? labels_.Tinted(k.label, tex, tint) : nullptr;
    if (tinted) {
        ApplyClip();
        tex = tinted;
    }
    ColorMod(tex, tinted ? Color::White() : k.color);
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0) {
        Vec2 p = m.Apply({0, 1});
        if (std::fabs(m.a - float(k.sw)) < 0.5f && std::fabs(m.d - float(k.sh)) < 0.5f) {
            // Unscaled: only the raster's ink (its transparent pixels blend to nothing).
            if (k.ink.empty()) return;
            const SDL_Rect src{k.ink.x0, k.ink.y0, k.ink.x1 - k.ink.x0, k.ink.y1 - k.ink.y0};
            SDL_Rect d{int(std::lround(p.x)) + src.x, int(std::lround(th_ - p.y)) + src.y, src.w, src.h};
            SDL_RenderCopy(renderer_, tex, &src, &d);
            return;
        }
        SDL_FRect dst{p.x, th_ - p.y, m.a, m.d};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        return;
    }
    Vec2 cen = m.Apply({0.5f, 0.5f});
    SDL_FPoint cs = Sdl(cen, th_);
    float lx = Vec2{m.a, m.b}.Length(), ly = Vec2{m.c, m.d}.Length();
    SDL_FRect dst{cs.x - lx * 0.5f, cs.y - ly * 0.5f, lx, ly};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -std::atan2(m.b, m.a) * 57.29578, nullptr, SDL_FLIP_NONE);
}
