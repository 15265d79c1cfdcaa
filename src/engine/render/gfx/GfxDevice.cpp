#include "engine/render/gfx/GfxDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/gfx/GfxSdl.h"
#include "engine/render/gfx/TextRaster.h"

using gfx::Byte;
using gfx::ColorMod;
using gfx::Sdl;

namespace {
GfxDevice* g_current = nullptr;
GfxDevice* g_last = nullptr;

SDL_BlendMode SdlBlend(GfxBlend b) {
    switch (b) {
        case GfxBlend::Add: return SDL_BLENDMODE_ADD;
        case GfxBlend::Multiply: return SDL_BLENDMODE_MUL;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Opaque pictures drawn plainly need no blending: the copy is then a plain
// one, which software renderers also scale fast.
SDL_BlendMode SpriteBlend(const Image& img, GfxBlend b, Color c) {
    bool plain = img.opaque && b == GfxBlend::Alpha && Byte(c.r) == 255 && Byte(c.g) == 255 && Byte(c.b) == 255 &&
                 Byte(c.a) == 255;
    return plain ? SDL_BLENDMODE_NONE : SdlBlend(b);
}

// Resolution steps: a window between two draws at the larger one.
constexpr float kScales[] = {0.5f, 0.75f, 1.0f};
}  // namespace

GfxDevice* GfxDevice::Current() { return g_current; }
GfxDevice* GfxDevice::Last() { return g_last; }

GfxDevice::GfxDevice(SDL_Renderer* r, bool software)
    : renderer_(r), software_(software), textures_(r, software), scaled_(r, textures_), labels_(r, software),
      bloom_(r, software) {
    // A window's renderer starts at the window's resolution; one drawing
    // into memory (headless) keeps the full one.
    windowed_ = fitToOutput_ = SDL_RenderGetWindow(r) != nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0) {
        maxTexW_ = info.max_texture_width;
        maxTexH_ = info.max_texture_height;
    }
    FitScreen();
    textures_.SetScale(std::min(1.0f, scale_));
    CreateTarget();

    // Soft dot for particles: alpha falls off with the distance from the centre.
    dotImage_ = std::make_shared<Image>();
    dotImage_->width = dotImage_->height = 32;
    dotImage_->name = "dot";
    dotImage_->rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
            float a = Clamp(1 - std::sqrt(dx * dx + dy * dy), 0, 1);
            uint8_t* p = &dotImage_->rgba[(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(a * a * (3 - 2 * a));
        }
    dot_.image = dotImage_;
    dot_.name = "dot";
    g_last = this;
}

GfxDevice::~GfxDevice() {
    if (framesDrawn_ > 0)
        Log::Debug("renderer: " + std::to_string(framesDrawn_) + " frames, " + std::to_string(framesRendered_) +
                   " drawn in full");
    DropTextures();
    if (target_) SDL_DestroyTexture(target_);
    if (g_current == this) g_current = nullptr;
    if (g_last == this) g_last = nullptr;
}

namespace {
bool g_frameReuse = true;
}  // namespace

float GfxDevice::ScaleForOutput(int outW, int outH) {
    float need = std::min(float(outW) / Screen::width(), float(outH) / Screen::height());
    for (float s : kScales)
        if (s >= need - 1e-3f) return s;
    return 1;
}

float GfxDevice::WithinTextureLimit(float s) const {
    return std::min({s, float(maxTexW_) / float(Screen::width()), float(maxTexH_) / float(Screen::height())});
}

void GfxDevice::CreateTarget() {
    if (target_) SDL_DestroyTexture(target_);
    if (fitToOutput_) {
        tw_ = std::max(1, int(std::lround(lw_ * scale_)));
        th_ = std::max(1, int(std::lround(lh_ * scale_)));
    } else {
        tw_ = Screen::pixelWidth();
        th_ = Screen::pixelHeight();
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw_, th_);
    if (!target_) Log::Error(std::string("cannot create the frame texture: ") + SDL_GetError());
    frameValid_ = false;
}

void GfxDevice::DropTextures() {
    scaled_.Clear();
    textures_.Clear();
    labels_.Clear();
}

void GfxDevice::FitOutput(int outW, int outH) {
    if (inFrame_) return;
    fitToOutput_ = true;
    float s = WithinTextureLimit(ScaleForOutput(outW, outH));
    bool reshaped = lw_ != Screen::width() || lh_ != Screen::height();
    if (s == scale_ && !reshaped) return;
    scale_ = s;
    lw_ = Screen::width();
    lh_ = Screen::height();
    screenGen_ = Screen::generation();
    DropTextures();
    textures_.SetScale(std::min(1.0f, s));
    CreateTarget();
}

bool GfxDevice::FitScreen() {
    if (screenGen_ == Screen::generation()) return false;
    screenGen_ = Screen::generation();
    lw_ = Screen::width();
    lh_ = Screen::height();
    if (windowed_) {
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0) scale_ = WithinTextureLimit(ScaleForOutput(ow, oh));
    } else if (!fitToOutput_) {
        // In memory the frame has the screen's own pixels (a screenshot of a
        // 1440 x 3200 screen is 1440 x 3200).
        scale_ = WithinTextureLimit(float(Screen::pixelWidth()) / lw_);
    }
    return true;
}

ScaledCopies::Source GfxDevice::SourceRect(const Sprite& s) const {
    if (scale_ >= 1) return {s.x, s.y, s.pixelWidth(), s.pixelHeight()};
    const Image& img = *s.image;
    float kx = float(textures_.TexturePixels(img.width)) / float(img.width);
    float ky = float(textures_.TexturePixels(img.height)) / float(img.height);
    int x0 = int(std::lround(s.x * kx)), y0 = int(std::lround(s.y * ky));
    int x1 = int(std::lround((s.x + s.pixelWidth()) * kx)), y1 = int(std::lround((s.y + s.pixelHeight()) * ky));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

const GfxVertex* GfxDevice::ToTarget(const GfxVertex* v, int n) {
    if (scale_ == 1) return v;
    targetVerts_.assign(v, v + n);
    for (GfxVertex& t : targetVerts_) t.pos = t.pos * scale_;
    return targetVerts_.data();
}

void GfxDevice::SetFrameReuse(bool on) { g_frameReuse = on; }

void GfxDevice::FrameRecord::Clear() {
    cmds.clear();
    images.clear();
    vertices.clear();
    indices.clear();
}

bool GfxDevice::FrameRecord::SameDraws(const FrameRecord& o) const {
    return clear == o.clear && cmds == o.cmds && vertices == o.vertices && indices == o.indices;
}

void GfxDevice::BeginFrame(Color c) {
    // A new screen shape (a resized window) takes effect between frames.
    if (!inFrame_ && FitScreen()) {
        DropTextures();
        textures_.SetScale(std::min(1.0f, scale_));
        CreateTarget();
    }
    frame_.Clear();
    frame_.clear = c;
    inFrame_ = true;
    g_current = this;
}

void GfxDevice::EndFrame() {
    inFrame_ = false;
    ++framesDrawn_;
    if (g_current == this) g_current = nullptr;
    bool same = g_frameReuse && frameValid_ && frame_.SameDraws(previous_);
    if (!same) {
        ++framesRendered_;
        SDL_SetRenderTarget(renderer_, target_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        Color c = frame_.clear;
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderClear(renderer_);
        Run(frame_);
        frameValid_ = target_ != nullptr;
    }
    std::swap(frame_, previous_);
    frame_.Clear();
    labels_.EndFrame();
    // Often, so a screen's big pictures leave soon after it does.
    if (!same && framesRendered_ % kSweepEvery == 0) Sweep();
}

GfxDevice::DrawCmd& GfxDevice::Record(CmdKind kind, const std::shared_ptr<const Image>& img) {
    DrawCmd& k = frame_.cmds.emplace_back();
    k.kind = kind;
    if (img) k.imageId = img->id;
    frame_.images.push_back(img);
    return k;
}

void GfxDevice::Submit() {
    if (inFrame_) return;
    // Drawn outside a frame: straight into the target, and the next frame
    // cannot assume the target still holds its predecessor.
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    Run(frame_);
    SDL_SetRenderTarget(renderer_, old);
    frame_.Clear();
    frameValid_ = false;
}

void GfxDevice::Run(const FrameRecord& f) {
    // A picture drawn through a scaled copy needs no texture of its own,
    // nor one drawn wholly off the target.
    textures_.UploadNew(
        f.images,
        [&](size_t i) {
            const DrawCmd& k = f.cmds[i];
            return scaled_.HasImage(k.imageId) || (k.kind == CmdKind::Sprite && OutsideTarget(ToTarget(k.m)));
        },
        framesRendered_);
    for (size_t i = 0; i < f.cmds.size(); ++i) RunCmd(f.cmds[i], f.images[i], f);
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
        case CmdKind::Bloom: bloom_.Run(target_, tw_, th_, k.color, k.value); return;
    }
}

SDL_Texture* GfxDevice::TextureOf(const Image& img) { return textures_.Get(img, framesRendered_); }

const Sprite& GfxDevice::DotSprite() { return dot_; }

void GfxDevice::FillStrip(const GfxVertex* v, int points) {
    if (points < 2) return;
    DrawCmd& k = Record(CmdKind::Strip);
    k.firstVertex = uint32_t(frame_.vertices.size());
    k.vertices = uint32_t(points * 2);
    frame_.vertices.insert(frame_.vertices.end(), v, v + points * 2);
    Submit();
}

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

void GfxDevice::DrawSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY, GfxBlend blend) {
    if (!s.image || c.a <= 0) return;
    DrawCmd& k = Record(CmdKind::Sprite, s.image);
    k.sx = s.x, k.sy = s.y, k.sw = s.pixelWidth(), k.sh = s.pixelHeight();
    k.m = m;
    k.color = c;
    k.flipX = flipX, k.flipY = flipY;
    k.blend = blend;
    Submit();
}

void GfxDevice::RunSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY, GfxBlend blend) {
    SDL_BlendMode mode = SpriteBlend(*s.image, blend, c);
    ScaledCopies::Source r = SourceRect(s);
    SDL_Rect src{r.x, r.y, r.w, r.h};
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
    Vec2 ax{m.a, m.b}, ay{m.c, m.d};
    float lx = ax.Length(), ly = ay.Length();
    if (lx < 1e-4f || ly < 1e-4f || OutsideTarget(m)) return;
    float det = m.a * m.d - m.b * m.c;
    bool orthogonal = std::fabs(Vec2::Dot(ax, ay)) < 1e-3f * lx * ly;
    if (orthogonal) {
        // A rotated, scaled and possibly mirrored rectangle: one RenderCopyEx.
        Vec2 centre = m.Apply({0.5f, 0.5f});
        SDL_FPoint cs = Sdl(centre, th_);
        SDL_FRect dst{cs.x - lx * 0.5f, cs.y - ly * 0.5f, lx, ly};
        bool mirror = det < 0;  // one axis reversed: show mirrored along x
        double angle = std::atan2(m.b, m.a) * 57.29577951308232;
        if (mirror) angle = std::atan2(-m.b, -m.a) * 57.29577951308232;
        int flip = SDL_FLIP_NONE;
        if (mirror != flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (flipY) flip |= SDL_FLIP_VERTICAL;
        bool upright = std::fabs(angle) < 1e-3;
        if (upright && software_) {
            // The software renderer's flipping and rotating path goes
            // through scratch surfaces on every call, and its scaled blended
            // blits take a slow per-pixel path, so software draws use a
            // pre-scaled (and pre-mirrored) copy, cached per size, and blit
            // it unscaled. Whole pixels: a size off by a rounding error
            // would scale too.
            int w = int(std::lround(lx)), h = int(std::lround(ly));
            SDL_Rect d{int(std::lround(dst.x)), int(std::lround(dst.y)), w, h};
            bool inside = d.x >= 0 && d.y >= 0 && d.x + w <= tw_ && d.y + h <= th_;
            if (flip == SDL_FLIP_NONE && ((w == src.w && h == src.h) || (mode == SDL_BLENDMODE_NONE && inside))) {
                if (texture()) SDL_RenderCopy(renderer_, t, &src, &d);
                return;
            }
            if (SDL_Texture* scaled = scaled_.Get(s, r, w, h, flip, framesRendered_)) {
                ColorMod(scaled, c);
                SDL_SetTextureBlendMode(scaled, mode);
                SDL_RenderCopy(renderer_, scaled, nullptr, &d);
                return;
            }
        }
        if (!texture()) return;
        if (upright && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, t, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, t, &src, &dst, -angle, nullptr, SDL_RendererFlip(flip));
        }
        return;
    }
    // Skewed (rotated parent, unevenly scaled child): two triangles.
    float u0 = float(s.x) / s.image->width, u1 = float(s.x + s.pixelWidth()) / s.image->width;
    float v0 = float(s.y + s.pixelHeight()) / s.image->height, v1 = float(s.y) / s.image->height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    GfxVertex v[4] = {{m.Apply({0, 0}), c, {u0, v0}}, {m.Apply({1, 0}), c, {u1, v0}},
                      {m.Apply({1, 1}), c, {u1, v1}}, {m.Apply({0, 1}), c, {u0, v1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    RunTriangles(s.image.get(), v, 4, idx, 6, blend);
}

void GfxDevice::DrawSpritePart(const Sprite& s, Rect uv, const Affine2& m, Color c) {
    if (!s.image || c.a <= 0 || uv.width <= 0 || uv.height <= 0) return;
    float iw = float(s.image->width), ih = float(s.image->height);
    float u0 = (s.x + uv.x * s.pixelWidth()) / iw, u1 = (s.x + (uv.x + uv.width) * s.pixelWidth()) / iw;
    // uv y runs up from the sprite's bottom; image rows run down.
    float vb = (s.y + (1 - uv.y) * s.pixelHeight()) / ih, vt = (s.y + (1 - uv.y - uv.height) * s.pixelHeight()) / ih;
    Affine2 q = m * Affine2::Translate(uv.min()) * Affine2::Scale(uv.size());
    GfxVertex v[4] = {{q.Apply({0, 0}), c, {u0, vb}}, {q.Apply({1, 0}), c, {u1, vb}},
                      {q.Apply({1, 1}), c, {u1, vt}}, {q.Apply({0, 1}), c, {u0, vt}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(&s, v, 4, idx, 6);
}

void GfxDevice::FillRect(const Affine2& m, Color c) {
    if (c.a <= 0) return;
    DrawCmd& k = Record(CmdKind::Fill);
    k.m = m;
    k.color = c;
    Submit();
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

void GfxDevice::DrawTriangles(const Sprite* s, const GfxVertex* v, int nv, const int* idx, int ni, GfxBlend blend) {
    if (nv <= 0 || ni <= 0) return;
    DrawCmd& k = Record(CmdKind::Triangles, s ? s->image : nullptr);
    k.blend = blend;
    k.firstVertex = uint32_t(frame_.vertices.size());
    k.vertices = uint32_t(nv);
    k.firstIndex = uint32_t(frame_.indices.size());
    k.indices = uint32_t(ni);
    frame_.vertices.insert(frame_.vertices.end(), v, v + nv);
    frame_.indices.insert(frame_.indices.end(), idx, idx + ni);
    Submit();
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

void GfxDevice::DrawText(const void* key, const std::string& text, const std::string& fontPath, int fontSize,
                         TextAnchor align, bool wrap, Vec2 rectSize, const Affine2& rectToScreen, Color c) {
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    const std::string& path = fontPath.empty() ? TextRaster::DefaultFontPath() : fontPath;
    // Rasterised at the target's resolution, laid out in logical pixels.
    int wrapW = wrap ? std::max(1, int(std::lround(rectSize.x * scale_))) : 0;
    LabelRasters::Raster e = labels_.Get(key, text, path, fontSize, align, wrapW, scale_);
    if (!e.tex) return;
    float w = float(e.w) / scale_, h = float(e.h) / scale_;
    int ha = LabelRasters::HAlign(align), va = LabelRasters::VAlign(align);
    float x = ha == 0 ? 0 : ha == 1 ? (rectSize.x - w) * 0.5f : rectSize.x - w;
    float y = va == 0 ? rectSize.y - h : va == 1 ? (rectSize.y - h) * 0.5f : 0;
    // Whole target pixels, so an upright label is copied unscaled.
    x = std::round(x * scale_) / scale_;
    y = std::round(y * scale_) / scale_;
    DrawCmd& k = Record(CmdKind::Text);
    k.m = rectToScreen * Affine2::Translate({x, y}) * Affine2::Scale({w, h});
    k.color = c;
    k.label = key;
    k.labelGen = e.gen;
    k.labelTex = e.tex;
    k.sw = e.w, k.sh = e.h;
    Submit();
}

void GfxDevice::RunText(const DrawCmd& k) {
    labels_.Touch(k.label, k.labelTex, framesRendered_);
    SDL_Texture* tex = k.labelTex;
    const Affine2 m = ToTarget(k.m);
    ColorMod(tex, k.color);
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0) {
        Vec2 p = m.Apply({0, 1});
        if (std::fabs(m.a - float(k.sw)) < 0.5f && std::fabs(m.d - float(k.sh)) < 0.5f) {
            SDL_Rect d{int(std::lround(p.x)), int(std::lround(th_ - p.y)), k.sw, k.sh};
            SDL_RenderCopy(renderer_, tex, nullptr, &d);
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

Vec2 GfxDevice::MeasureText(const std::string& text, const std::string& fontPath, int fontSize, bool wrap, float width) {
    if (text.empty()) return {0, 0};
    LabelRasters::Size z = labels_.Measure(text, fontPath.empty() ? TextRaster::DefaultFontPath() : fontPath, fontSize,
                                           wrap ? int(std::max(1.0f, width)) : 0);
    return {float(z.w), float(z.h)};
}

void GfxDevice::ApplyBloom(Color tint, float intensity) {
    if (!bloom_.ok() || intensity <= 0) return;
    DrawCmd& k = Record(CmdKind::Bloom);
    k.color = tint;
    k.value = intensity;
    Submit();
}

bool GfxDevice::ReadPixels(Image& img) {
    if (!target_) return false;
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    img.width = tw_;
    img.height = th_;
    img.rgba.assign(size_t(tw_) * th_ * 4, 0);
    img.id = Image::NextId();
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), tw_ * 4);
    SDL_SetRenderTarget(renderer_, old);
    if (rc != 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return true;
}

Rect GfxDevice::LetterboxIn(int outW, int outH) const {
    float scale = std::min(float(outW) / lw_, float(outH) / lh_);
    float w = lw_ * scale, h = lh_ * scale;
    return {(outW - w) * 0.5f, (outH - h) * 0.5f, w, h};
}

void GfxDevice::Present(SDL_Window*) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Rect r = LetterboxIn(ow, oh);
    SDL_FRect dst{r.x, r.y, r.width, r.height};
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    // The next frame at the resolution the window now shows.
    FitOutput(ow, oh);
}

void GfxDevice::Sweep() {
    scaled_.Sweep(framesRendered_);
    labels_.Sweep(framesRendered_);
    textures_.Sweep(framesRendered_);
}
