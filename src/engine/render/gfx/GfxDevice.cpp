/*
 * Turns draw calls into commands in frame_ and runs them when the frame ends. BeginFrame empties
 * frame_ and makes the device current; the draw methods check their input, append a command
 * through Record, have Bound fill in the area it covers and call Submit, which returns at once
 * inside a frame and draws immediately outside one. EndFrame hands the record to DrawRecorded,
 * then swaps it into previous_, against which the next frame is compared. Vertices, indices and
 * pictures lie in arrays beside the commands.
 */
#include "engine/render/gfx/GfxDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/gfx/GfxSdl.h"
#include "engine/render/gfx/TextRaster.h"

// The device's life and the recording of a frame's draws; running them is
// in GfxDeviceRun.cpp, the target and the window in GfxDeviceOutput.cpp.

using gfx::Byte;

namespace {
// A colour as the renderer draws it: in whole levels of 255.
Color Quantized(Color c) { return {Byte(c.r) / 255.0f, Byte(c.g) / 255.0f, Byte(c.b) / 255.0f, Byte(c.a) / 255.0f}; }

GfxDevice* g_current = nullptr;
GfxDevice* g_last = nullptr;
bool g_frameReuse = true;
}  // namespace

GfxDevice* GfxDevice::Current() { return g_current; }
GfxDevice* GfxDevice::Last() { return g_last; }

GfxDevice::GfxDevice(SDL_Renderer* r, bool software)
    : renderer_(r), software_(software), textures_(r, software), scaled_(r, textures_), labels_(r, software),
      bloom_(r, software), sides_(r) {
    // A window's renderer starts at the window's resolution; one drawing
    // into memory (headless) keeps the full one.
    windowed_ = fitToOutput_ = SDL_RenderGetWindow(r) != nullptr;
    SDL_RendererInfo info{};
    // When the query fails or names no limit (0), the defaults of 8192 stay.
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
            // Measured from pixel centres, in radii: column 0 gives -15.5 / 16 = -0.97, column 16
            // gives 0.03. The corners lie beyond 1 and clamp to alpha 0.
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
                   " drawn, " + std::to_string(framesPartial_) + " of them in part");
    DropTextures();
    if (target_) SDL_DestroyTexture(target_);
    if (base_) SDL_DestroyTexture(base_);
    if (g_current == this) g_current = nullptr;
    if (g_last == this) g_last = nullptr;
}

void GfxDevice::SetFrameReuse(bool on) { g_frameReuse = on; }
bool GfxDevice::FrameReuse() { return g_frameReuse; }

void GfxDevice::FrameRecord::Clear() {
    cmds.clear();
    images.clear();
    vertices.clear();
    indices.clear();
}

// The pictures need no comparison, as each command carries its imageId. Offsets are compared too,
// so this holds only for identical layouts; SameCmd finds equal draws whose data moved.
bool GfxDevice::FrameRecord::SameDraws(const FrameRecord& o) const {
    return clear == o.clear && cmds == o.cmds && vertices == o.vertices && indices == o.indices;
}

bool GfxDevice::FrameRecord::SameCmd(size_t i, const FrameRecord& o, size_t j) const {
    DrawCmd a = cmds[i], b = o.cmds[j];
    if (a.vertices != b.vertices || a.indices != b.indices) return false;
    auto va = vertices.begin() + a.firstVertex, vb = o.vertices.begin() + b.firstVertex;
    auto ia = indices.begin() + a.firstIndex, ib = o.indices.begin() + b.firstIndex;
    // Offsets say where a draw's data lies, not what it draws: with 4 more vertices recorded
    // earlier in the frame, firstVertex goes from 10 to 14 and the draw is still the same. a and b
    // are copies, so the records stay untouched.
    a.firstVertex = b.firstVertex = a.firstIndex = b.firstIndex = 0;
    return a == b && std::equal(va, va + a.vertices, vb) && std::equal(ia, ia + a.indices, ib);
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

// The sweep asks for drawn because framesRendered_ stands still while frames repeat; resting on a
// multiple of kSweepEvery, it would otherwise sweep on every one of them.
void GfxDevice::EndFrame() {
    inFrame_ = false;
    ++framesDrawn_;
    if (g_current == this) g_current = nullptr;
    bool drawn = DrawRecorded(g_frameReuse);
    std::swap(frame_, previous_);
    frame_.Clear();
    labels_.EndFrame();
    // Often, so a screen's big pictures leave soon after it does.
    if (drawn && framesRendered_ % kSweepEvery == 0) Sweep();
}

// Appends to images even when img is null, so images[i] belongs to cmds[i]. The reference points
// into cmds: do not use it after the next Record, nor after a Submit outside a frame, which clears
// the record.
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

const Sprite& GfxDevice::DotSprite() { return dot_; }

void GfxDevice::FillStrip(const GfxVertex* v, int points) {
    if (points < 2) return;
    DrawCmd& k = Record(CmdKind::Strip);
    k.firstVertex = uint32_t(frame_.vertices.size());
    k.vertices = uint32_t(points * 2);
    frame_.vertices.insert(frame_.vertices.end(), v, v + points * 2);
    Bound(k, v, points * 2);
    Submit();
}

void GfxDevice::DrawSprite(const Sprite& s, const Affine2& m, Color c, bool flipX, bool flipY, GfxBlend blend) {
    if (!s.image || c.a <= 0) return;
    DrawCmd& k = Record(CmdKind::Sprite, s.image);
    k.sx = s.x, k.sy = s.y, k.sw = s.pixelWidth(), k.sh = s.pixelHeight();
    k.m = m;
    k.color = Quantized(c);
    k.flipX = flipX, k.flipY = flipY;
    k.blend = blend;
    Bound(k);
    // Planned at record time to learn what a partial redraw must know: a clip would change the
    // pixels of a DirectScaled blit, and mode 0 (SDL_BLENDMODE_NONE) replaces what lies beneath,
    // so an unrotated blit over the whole target hides the earlier draws.
    const SpriteBlit p = PlanSprite(s, ToTarget(m), k.color, flipX, flipY, blend);
    k.wholeOnly = p.path == SpritePath::DirectScaled;
    k.covers = p.mode == 0 && std::fabs(p.angle) < 1e-3 && Covers(p);
    Submit();
}

void GfxDevice::DrawSpritePart(const Sprite& s, Rect uv, const Affine2& m, Color c) {
    if (!s.image || c.a <= 0 || uv.width <= 0 || uv.height <= 0) return;
    float iw = float(s.image->width), ih = float(s.image->height);
    // Texture coordinates are fractions of the whole picture: a sprite 100 pixels high at y 0 of a
    // picture 200 high, with uv.y 0 and uv.height 0.25, gets vb 0.5 and vt 0.375.
    float u0 = (s.x + uv.x * s.pixelWidth()) / iw, u1 = (s.x + (uv.x + uv.width) * s.pixelWidth()) / iw;
    // uv y runs up from the sprite's bottom; image rows run down.
    float vb = (s.y + (1 - uv.y) * s.pixelHeight()) / ih, vt = (s.y + (1 - uv.y - uv.height) * s.pixelHeight()) / ih;
    // Maps the unit square onto the part's share of the quad: uv (0.5, 0, 0.5, 1) gives its right
    // half.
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
    k.color = Quantized(c);
    Bound(k);
    // Only an opaque, axis-aligned fill may hide the draws before it. The corners go through min
    // and max, since a mirrored map swaps them.
    if (Byte(c.a) == 255 && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        Vec2 p0 = ToTarget(m).Apply({0, 0}), p1 = ToTarget(m).Apply({1, 1});
        k.covers = std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 && std::max(p0.x, p1.x) >= float(tw_) &&
                   std::max(p0.y, p1.y) >= float(th_);
    }
    Submit();
}

void GfxDevice::DrawTriangles(const Sprite* s, const GfxVertex* v, int nv, const int* idx, int ni, GfxBlend blend) {
    if (nv <= 0 || ni <= 0) return;
    DrawCmd& k = Record(CmdKind::Triangles, s ? s->image : nullptr);
    k.blend = blend;
    // Offsets are taken before the append. The indices stay relative to this command's first
    // vertex, which lets SameCmd compare them wherever the data lies.
    k.firstVertex = uint32_t(frame_.vertices.size());
    k.vertices = uint32_t(nv);
    k.firstIndex = uint32_t(frame_.indices.size());
    k.indices = uint32_t(ni);
    frame_.vertices.insert(frame_.vertices.end(), v, v + nv);
    frame_.indices.insert(frame_.indices.end(), idx, idx + ni);
    // Drawn in whole levels of colour: a change below one is no change.
    for (auto i = frame_.vertices.end() - nv; i != frame_.vertices.end(); ++i) i->color = Quantized(i->color);
    Bound(k, v, nv);
    Submit();
}

void GfxDevice::DrawText(const void* key, const std::string& text, const std::string& fontPath, int fontSize,
                         TextAnchor align, bool wrap, Vec2 rectSize, const Affine2& rectToScreen, Color c) {
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    const std::string& path = fontPath.empty() ? TextRaster::DefaultFontPath() : fontPath;
    // Rasterised at the target's resolution, laid out in logical pixels.
    int wrapW = wrap ? std::max(1, int(std::lround(rectSize.x * scale_))) : 0;
    // Fetched before Record, so a label without a raster leaves no command behind.
    LabelRasters::Raster e = labels_.Get(key, text, path, fontSize, align, wrapW, scale_);
    if (!e.tex) return;
    float w = float(e.w) / scale_, h = float(e.h) / scale_;
    int ha = LabelRasters::HAlign(align), va = LabelRasters::VAlign(align);
    float x = ha == 0 ? 0 : ha == 1 ? (rectSize.x - w) * 0.5f : rectSize.x - w;
    // y runs up, so va 0 is the top: in a rect 100 high, text 20 high sits at 80, 40 or 0.
    float y = va == 0 ? rectSize.y - h : va == 1 ? (rectSize.y - h) * 0.5f : 0;
    // Whole target pixels, so an upright label is copied unscaled.
    x = std::round(x * scale_) / scale_;
    y = std::round(y * scale_) / scale_;
    DrawCmd& k = Record(CmdKind::Text);
    k.m = rectToScreen * Affine2::Translate({x, y}) * Affine2::Scale({w, h});
    k.label = key;
    // Makes a label that was rasterised again compare as changed, even if its key and texture
    // address are the same.
    k.labelGen = e.gen;
    k.labelTex = e.tex;
    k.sw = e.w, k.sh = e.h;
    k.ink = e.ink;
    k.color = Quantized(c);
    Bound(k);
    Submit();
}

Vec2 GfxDevice::MeasureText(const std::string& text, const std::string& fontPath, int fontSize, bool wrap, float width) {
    if (text.empty()) return {0, 0};
    // Measured without scale_, unlike the raster DrawText asks for. The width stays at least 1
    // because 0 stands for no wrapping.
    LabelRasters::Size z = labels_.Measure(text, fontPath.empty() ? TextRaster::DefaultFontPath() : fontPath, fontSize,
                                           wrap ? int(std::max(1.0f, width)) : 0);
    return {float(z.w), float(z.h)};
}

// Takes its place in the draw order: the glow comes from the draws recorded before it, and later
// ones land on top without glow.
void GfxDevice::ApplyBloom(Color tint, float intensity) {
    if (!bloom_.ok() || intensity <= 0) return;
    DrawCmd& k = Record(CmdKind::Bloom);
    k.color = tint;
    k.value = intensity;
    Bound(k);
    Submit();
}

void GfxDevice::Sweep() {
    scaled_.Sweep(framesRendered_);
    labels_.Sweep(framesRendered_);
    textures_.Sweep(framesRendered_);
}
