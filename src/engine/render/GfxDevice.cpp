#include "engine/render/GfxDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Resample.h"
#include "engine/render/TextRaster.h"

namespace {
GfxDevice* g_current = nullptr;
GfxDevice* g_last = nullptr;

Uint8 Byte(float v) { return Uint8(std::lround(Clamp(v, 0, 1) * 255.0f)); }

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

int HAlign(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int VAlign(TextAnchor a) { return int(a) / 3; }  // 0 upper, 1 middle, 2 lower

// Target point (y up) to SDL's render coordinates (y down).
SDL_FPoint Sdl(Vec2 p, int height) { return {p.x, float(height) - p.y}; }

// Resolution steps: a window between two draws at the larger one.
constexpr float kScales[] = {0.5f, 0.75f, 1.0f};
// The glow buffers keep their size whatever the target's.
constexpr int kBloomSmallW = GfxDevice::kWidth / 8, kBloomSmallH = GfxDevice::kHeight / 8;
constexpr int kBloomTinyW = GfxDevice::kWidth / 24, kBloomTinyH = GfxDevice::kHeight / 24;
}  // namespace

GfxDevice* GfxDevice::Current() { return g_current; }
GfxDevice* GfxDevice::Last() { return g_last; }

GfxDevice::GfxDevice(SDL_Renderer* r, bool software) : renderer_(r), software_(software) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("TTF_Init: ") + TTF_GetError());
    else if (TTF_WasInit() > 0) TTF_Init();  // balance our TTF_Quit
    // A window's renderer starts at the window's resolution; one drawing
    // into memory (headless) keeps the full one.
    windowed_ = fitToOutput_ = SDL_RenderGetWindow(r) != nullptr;
    FitScreen();
    CreateTargets();
    bloomSmall_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kBloomSmallW, kBloomSmallH);
    bloomTiny_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kBloomTinyW, kBloomTinyH);
    for (SDL_Texture* t : {bloomSmall_, bloomTiny_})
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);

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
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    for (SDL_Texture* t : {target_, bloomSmall_, bloomTiny_})
        if (t) SDL_DestroyTexture(t);
    TTF_Quit();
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

void GfxDevice::CreateTargets() {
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
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : scaled_) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : labels_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    textures_.clear();
    scaled_.clear();
    scaledBytes_ = 0;
    labels_.clear();
    retired_.clear();
}

void GfxDevice::FitOutput(int outW, int outH) {
    if (inFrame_) return;
    fitToOutput_ = true;
    float s = ScaleForOutput(outW, outH);
    bool reshaped = lw_ != Screen::width() || lh_ != Screen::height();
    if (s == scale_ && !reshaped) return;
    scale_ = s;
    lw_ = Screen::width();
    lh_ = Screen::height();
    screenGen_ = Screen::generation();
    DropTextures();
    CreateTargets();
}

bool GfxDevice::FitScreen() {
    if (screenGen_ == Screen::generation()) return false;
    screenGen_ = Screen::generation();
    lw_ = Screen::width();
    lh_ = Screen::height();
    if (windowed_) {
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0) scale_ = ScaleForOutput(ow, oh);
    } else if (!fitToOutput_) {
        // In memory the frame has the screen's own pixels (a screenshot of a
        // 1440 x 3200 screen is 1440 x 3200).
        scale_ = float(Screen::pixelWidth()) / lw_;
    }
    return true;
}

int64_t GfxDevice::textureBytes() const {
    int64_t n = 0;
    for (const auto& [id, e] : textures_) n += e.bytes;
    return n;
}

int GfxDevice::TexturePixels(int imagePixels) const {
    return scale_ >= 1 ? imagePixels : std::max(1, int(std::lround(imagePixels * scale_)));
}

GfxDevice::TexRect GfxDevice::SourceRect(const Sprite& s) const {
    if (scale_ >= 1) return {s.x, s.y, s.pixelWidth(), s.pixelHeight()};
    const Image& img = *s.image;
    float kx = float(TexturePixels(img.width)) / float(img.width);
    float ky = float(TexturePixels(img.height)) / float(img.height);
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
        CreateTargets();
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
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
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
    UploadNew(f);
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
        case CmdKind::Bloom: RunBloom(k.color, k.value); return;
    }
}

namespace {
// Writes img's pixels as ARGB words into rows of pitch bytes: decoded from
// its file when nothing is decoded yet, else converted from its RGBA.
bool WriteArgb(const Image& img, uint8_t* dst, int pitch) {
    if (img.decode && img.rgba.empty()) return img.decode(img, PixelLayout::ARGB32, dst, pitch);
    const std::vector<uint8_t>& px = img.Pixels();
    if (px.size() < size_t(img.width) * img.height * 4) return false;
    return SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, px.data(), img.width * 4,
                             SDL_PIXELFORMAT_ARGB8888, dst, pitch) == 0;
}

int64_t TextureBytes(int w, int h) { return int64_t(w) * h * 4; }

// Writes img's pixels into a texture of w x h: shrunk on the way when
// smaller, and from a file's rows as they are decoded where it can.
bool WritePicture(const Image& img, uint8_t* dst, int pitch, int w, int h) {
    bool whole = w == img.width && h == img.height;
    if (img.decodeRows && img.rgba.empty()) {
        if (whole)
            return img.decodeRows(img, PixelLayout::ARGB32, [&](int y, const uint8_t* row) {
                std::memcpy(dst + size_t(y) * size_t(pitch), row, size_t(w) * 4);
            });
        RowShrinker shrink(img.width, img.height, w, h, dst, pitch);
        return img.decodeRows(img, PixelLayout::ARGB32, [&](int, const uint8_t* row) { shrink.Push(row); });
    }
    if (whole) return WriteArgb(img, dst, pitch);
    std::vector<uint8_t> full(size_t(TextureBytes(img.width, img.height)));
    if (!WriteArgb(img, full.data(), img.width * 4)) return false;
    DownscalePixels(full.data(), img.width, img.height, img.width * 4, dst, w, h, pitch);
    return true;
}
}  // namespace

SDL_Texture* GfxDevice::TextureOf(const Image& img) {
    auto it = textures_.find(img.id);
    if (it == textures_.end()) {
        UploadBatch({&img});
        it = textures_.find(img.id);
        if (it == textures_.end()) return nullptr;
    }
    it->second.lastUsed = framesRendered_;
    return it->second.tex;
}

void GfxDevice::MarkDrawn(const Image& img) {
    if (auto it = textures_.find(img.id); it != textures_.end()) it->second.lastDrawn = framesRendered_;
}

void GfxDevice::UploadNew(const FrameRecord& f) {
    // The frame's pictures that are still in their files.
    std::vector<const Image*> todo;
    // A picture drawn through a scaled copy needs no texture of its own.
    auto hasCopy = [&](uint64_t id) {
        for (const auto& [key, e] : scaled_)
            if (key.id == id) return true;
        return false;
    };
    for (const std::shared_ptr<const Image>& img : f.images)
        if (img && img->decode && img->rgba.empty() && img->width > 0 && img->height > 0 &&
            img->width <= 16384 && img->height <= 16384 && !textures_.count(img->id) &&
            std::find(todo.begin(), todo.end(), img.get()) == todo.end() && !hasCopy(img->id))
            todo.push_back(img.get());
    if (todo.size() < 2) return;  // one picture: TextureOf uploads it
    // A batch's textures are made before its pictures decode (and GPU
    // renderers hold a passing buffer for each until the end): batches keep
    // that within a bound.
    constexpr int64_t kBatchBytes = int64_t(8) << 20;
    for (size_t from = 0; from < todo.size();) {
        size_t to = from;
        for (int64_t bytes = 0; to < todo.size(); ++to) {
            int64_t b = TextureBytes(TexturePixels(todo[to]->width), TexturePixels(todo[to]->height));
            if (to > from && bytes + b > kBatchBytes) break;
            bytes += b;
        }
        UploadBatch(std::vector<const Image*>(todo.begin() + long(from), todo.begin() + long(to)));
        from = to;
    }
}

void GfxDevice::UploadBatch(const std::vector<const Image*>& todo) {
    // Decoded side by side when there are several (the first frame, a new
    // screen), each straight into its texture in the frame's format, so
    // software blits take the fast path. Software textures are plain memory
    // and take the pixels in place; elsewhere a streaming texture would keep
    // a second copy, so a static one is filled from a passing buffer.
    struct Job {
        const Image* img = nullptr;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;  // the texture's size
        uint8_t* dst = nullptr;
        int pitch = 0;
        std::vector<uint8_t> buffer;
        bool ok = false;
    };
    std::vector<Job> jobs;
    for (const Image* img : todo) {
        if (img->width <= 0 || img->height <= 0 || img->width > 16384 || img->height > 16384) continue;
        int w = TexturePixels(img->width), h = TexturePixels(img->height);
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
            continue;
        }
        Job& j = jobs.emplace_back();
        j.img = img;
        j.tex = t;
        j.w = w, j.h = h;
        void* px = nullptr;
        if (software_ && SDL_LockTexture(t, nullptr, &px, &j.pitch) == 0) {
            j.dst = static_cast<uint8_t*>(px);
        } else {
            j.buffer.assign(size_t(TextureBytes(w, h)), 0);
            j.dst = j.buffer.data();
            j.pitch = w * 4;
        }
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            Job& j = jobs[i];
            j.ok = WritePicture(*j.img, j.dst, j.pitch, j.w, j.h);
        }
    };
    size_t helpers = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::min<size_t>(helpers, 7); ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (Job& j : jobs) {
        const Image& img = *j.img;
        // A picture that cannot be decoded draws transparent (its loader logs it).
        if (!j.ok)
            for (int y = 0; y < j.h; ++y) std::memset(j.dst + size_t(y) * j.pitch, 0, size_t(j.w) * 4);
        if (j.buffer.empty())
            SDL_UnlockTexture(j.tex);
        else
            SDL_UpdateTexture(j.tex, nullptr, j.buffer.data(), j.pitch);
        // The texture holds the picture now; a file's image can decode again.
        img.DropPixels();
        SDL_SetTextureBlendMode(j.tex, SDL_BLENDMODE_BLEND);
        if (!software_) SDL_SetTextureScaleMode(j.tex, SDL_ScaleModeLinear);
        // NOTE: keyed by id, so an image must not change its pixels after its
        // first draw; textures unused for a while are freed by Sweep.
        textures_[img.id] = {j.tex, framesRendered_, TextureBytes(j.w, j.h)};
    }
}

const Sprite& GfxDevice::DotSprite() { return dot_; }

SDL_Texture* GfxDevice::ScaledTexture(const Sprite& s, int w, int h, int flip) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const Image& img = *s.image;
    ScaledKey key{img.id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        it->second.lastUsed = framesRendered_;
        return it->second.tex;
    }
    SDL_Texture* from = TextureOf(img);
    if (!from) return nullptr;
    // Room first: a sprite whose size keeps changing (a pop-in) keeps only
    // its latest sizes, and all copies together stay within a budget.
    TrimScaled(img.id, TextureBytes(w, h));
    // Scaled from the texture (the pixels are gone) by an unblended
    // nearest-pixel copy into a texture of the drawn size.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    TexRect r = SourceRect(s);
    SDL_Rect src{r.x, r.y, r.w, r.h};
    if (flip) SDL_RenderCopyEx(renderer_, from, &src, nullptr, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopy(renderer_, from, &src, nullptr);
    SDL_SetRenderTarget(renderer_, old);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    scaled_[key] = {t, framesRendered_, TextureBytes(w, h)};
    scaledBytes_ += TextureBytes(w, h);
    // A big picture only ever drawn through its copy (a panel stretched to
    // its card) need not stay beside it: it decodes again from its file if
    // another size is asked for.
    auto base = textures_.find(img.id);
    if (base != textures_.end() && base->second.bytes >= kBigTexture && img.decode &&
        framesRendered_ - base->second.lastDrawn > 1) {
        SDL_DestroyTexture(base->second.tex);
        textures_.erase(base);
    }
    return t;
}

void GfxDevice::TrimScaled(uint64_t imageId, int64_t adding) {
    auto drop = [&](decltype(scaled_)::iterator i) {
        scaledBytes_ -= i->second.bytes;
        SDL_DestroyTexture(i->second.tex);
        return scaled_.erase(i);
    };
    // The image's sizes not drawn in this frame or the last: a changing size.
    for (auto i = scaled_.begin(); i != scaled_.end();)
        i = i->first.id == imageId && framesRendered_ - i->second.lastUsed > 1 ? drop(i) : std::next(i);
    // Least recently drawn first.
    while (!scaled_.empty() && scaledBytes_ + adding > kScaledBudget) {
        auto oldest = scaled_.begin();
        for (auto i = scaled_.begin(); i != scaled_.end(); ++i)
            if (i->second.lastUsed < oldest->second.lastUsed) oldest = i;
        drop(oldest);
    }
}

void GfxDevice::SweepScaled(int64_t maxAge) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (framesRendered_ - it->second.lastUsed > maxAge) {
            scaledBytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.tex);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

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

namespace {
void ColorMod(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}
}  // namespace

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
    TexRect r = SourceRect(s);
    SDL_Rect src{r.x, r.y, r.w, r.h};
    // The picture's own texture, on first need: a sprite drawn through its
    // scaled copy leaves it unused, so Sweep (or ScaledTexture) can free it.
    SDL_Texture* t = nullptr;
    auto texture = [&] {
        if (!t && (t = TextureOf(*s.image))) {
            MarkDrawn(*s.image);
            ColorMod(t, c);
            SDL_SetTextureBlendMode(t, mode);
        }
        return t;
    };
    Vec2 ax{m.a, m.b}, ay{m.c, m.d};
    float lx = ax.Length(), ly = ay.Length();
    if (lx < 1e-4f || ly < 1e-4f) return;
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
            if (SDL_Texture* scaled = ScaledTexture(s, w, h, flip)) {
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
        MarkDrawn(*img);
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

_TTF_Font* GfxDevice::Font(const std::string& path, int size) {
    std::string key = path + "#" + std::to_string(size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!f) Log::Error("cannot open the font " + (path.empty() ? std::string("(none found)") : path) + ": " + TTF_GetError());
    fonts_[key] = f;
    return f;
}

void GfxDevice::DrawText(const void* key, const std::string& text, const std::string& fontPath, int fontSize,
                         TextAnchor align, bool wrap, Vec2 rectSize, const Affine2& rectToScreen, Color c) {
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    const std::string& path = fontPath.empty() ? TextRaster::DefaultFontPath() : fontPath;
    // Rasterised at the target's resolution, laid out in logical pixels.
    int wrapW = wrap ? std::max(1, int(std::lround(rectSize.x * scale_))) : 0;
    int rasterSize = std::max(1, int(std::lround(fontSize * scale_)));
    std::string cacheKey = path;
    cacheKey += '\x1f';
    cacheKey += std::to_string(fontSize) + ":" + std::to_string(int(align)) + ":" + std::to_string(wrapW) + '\x1f';
    cacheKey += text;
    LabelEntry& e = labels_[key];
    if (!TextRaster::cacheEnabled() || e.key != cacheKey || !e.tex) {
        // A recorded draw of this frame may still use the old raster.
        if (e.tex) retired_.push_back(e.tex);
        e.tex = nullptr;
        e.gen = ++labelGen_;
        e.key = cacheKey;
        TTF_Font* f = Font(path, rasterSize);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, HAlign(align) == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                   : HAlign(align) == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapW));
        TextRaster::CountRaster();
        if (!surf) return;
        e.tex = SDL_CreateTextureFromSurface(renderer_, surf);
        e.w = surf->w;
        e.h = surf->h;
        SDL_FreeSurface(surf);
        if (!e.tex) return;
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        if (!software_) SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    float w = float(e.w) / scale_, h = float(e.h) / scale_;
    float x = HAlign(align) == 0 ? 0 : HAlign(align) == 1 ? (rectSize.x - w) * 0.5f : rectSize.x - w;
    float y = VAlign(align) == 0 ? rectSize.y - h : VAlign(align) == 1 ? (rectSize.y - h) * 0.5f : 0;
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
    if (auto it = labels_.find(k.label); it != labels_.end() && it->second.tex == k.labelTex)
        it->second.lastUsed = framesRendered_;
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
    TTF_Font* f = Font(fontPath.empty() ? TextRaster::DefaultFontPath() : fontPath, fontSize);
    if (!f) return {0, 0};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    wrap ? Uint32(std::max(1.0f, width)) : 0);
    if (!s) return {0, 0};
    Vec2 out{float(s->w), float(s->h)};
    SDL_FreeSurface(s);
    return out;
}

void GfxDevice::ApplyBloom(Color tint, float intensity) {
    if (!bloomSmall_ || !bloomTiny_ || intensity <= 0) return;
    DrawCmd& k = Record(CmdKind::Bloom);
    k.color = tint;
    k.value = intensity;
    Submit();
}

void GfxDevice::RunBloom(Color tint, float intensity) {
    // Downsample twice (the second copy multiplied by itself, so bright parts
    // dominate), then add the blurred result back scaled up and tinted.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, bloomSmall_);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, bloomTiny_);
    SDL_SetTextureBlendMode(bloomSmall_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, bloomSmall_, nullptr, nullptr);
    SDL_SetTextureBlendMode(bloomSmall_, SDL_BLENDMODE_MUL);
    SDL_RenderCopy(renderer_, bloomSmall_, nullptr, nullptr);
    if (software_ && AddBloomInSoftware(tint, intensity)) return;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetTextureBlendMode(bloomTiny_, SDL_BLENDMODE_ADD);
    Color k{tint.r * intensity, tint.g * intensity, tint.b * intensity, 1};
    ColorMod(bloomTiny_, k);
    SDL_RenderCopy(renderer_, bloomTiny_, nullptr, nullptr);
}

bool GfxDevice::AddBloomInSoftware(Color tint, float intensity) {
    // SDL's software blitter adds a scaled, colour-modulated texture one
    // pixel at a time through its generic path (~25 ms a frame at this size).
    // Here the glow is read back, scaled bilinearly and added row by row in
    // loops the compiler vectorises, then written back: several times faster.
    constexpr int tw = kBloomTinyW, th = kBloomTinyH;
    const int width = tw_, height = th_;
    // Frame pixels per glow pixel, across and down: a screen of another
    // shape than 9:16 stretches the glow buffer unevenly.
    const float scale = float(width) / float(tw), scaleY = float(height) / float(th);
    tiny_.resize(size_t(tw) * th);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, tiny_.data(), tw * 4) != 0) return false;
    SDL_SetRenderTarget(renderer_, target_);
    // Each glow row widened to the frame's width, tinted, as B, G, R, 0 bytes.
    const float gain[3] = {tint.b * intensity, tint.g * intensity, tint.r * intensity};
    wideRows_.resize(size_t(th) * width * 4);
    for (int ty = 0; ty < th; ++ty) {
        const uint8_t* src = reinterpret_cast<const uint8_t*>(&tiny_[size_t(ty) * tw]);
        uint8_t* row = &wideRows_[size_t(ty) * width * 4];
        for (int x = 0; x < width; ++x) {
            float u = Clamp((x + 0.5f) / scale - 0.5f, 0, float(tw - 1));
            int u0 = int(u), u1 = std::min(u0 + 1, tw - 1);
            float f = u - float(u0);
            for (int c = 0; c < 3; ++c) {
                float v = (src[u0 * 4 + c] * (1 - f) + src[u1 * 4 + c] * f) * gain[c];
                row[x * 4 + c] = uint8_t(std::min(255.0f, v + 0.5f));
            }
            row[x * 4 + 3] = 0;
        }
    }
    // The frame in bands, so the copy stays small.
    const int rowBytes = width * 4, kBand = 64;
    band_.resize(size_t(kBand) * rowBytes);
    for (int top = 0; top < height; top += kBand) {
        SDL_Rect r{0, top, width, std::min(kBand, height - top)};
        // Past the first band the frame has changed: a failure ends the glow
        // there rather than adding it twice through the fallback.
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, band_.data(), rowBytes) != 0) return top > 0;
        for (int y = top; y < top + r.h; ++y) {
            float v = Clamp((y + 0.5f) / scaleY - 0.5f, 0, float(th - 1));
            int v0 = int(v), v1 = std::min(v0 + 1, th - 1);
            unsigned w = unsigned((v - float(v0)) * 256);
            const uint8_t* a = &wideRows_[size_t(v0) * rowBytes];
            const uint8_t* b = &wideRows_[size_t(v1) * rowBytes];
            uint8_t* dst = &band_[size_t(y - top) * rowBytes];
            for (int i = 0; i < rowBytes; ++i) {
                unsigned g = (a[i] * (256 - w) + b[i] * w) >> 8;
                unsigned sum = dst[i] + g;
                dst[i] = uint8_t(sum > 255 ? 255 : sum);
            }
        }
        if (SDL_UpdateTexture(target_, &r, band_.data(), rowBytes) != 0) return top > 0;
    }
    return true;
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
    SweepScaled(kScaledMaxAge);
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (framesRendered_ - it->second.lastUsed > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
    // Big pictures belong to a screen (a background, a panel): freed soon
    // after it goes, and decoded again from the file if it comes back.
    for (auto it = textures_.begin(); it != textures_.end();) {
        int64_t maxAge = it->second.bytes >= kBigTexture ? kBigTextureMaxAge : kTextureMaxAge;
        if (framesRendered_ - it->second.lastUsed > maxAge) {
            SDL_DestroyTexture(it->second.tex);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
