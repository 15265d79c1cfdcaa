#include "engine/render/gfx/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/gfx/GfxSdl.h"
#include "engine/render/gfx/Resample.h"

using gfx::TextureBytes;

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

bool Uploadable(const Image& img) {
    return img.width > 0 && img.height > 0 && img.width <= 16384 && img.height <= 16384;
}
}  // namespace

int TextureCache::TexturePixels(int imagePixels) const {
    return scale_ >= 1 ? imagePixels : std::max(1, int(std::lround(imagePixels * scale_)));
}

int64_t TextureCache::bytes() const {
    int64_t n = 0;
    for (const auto& [id, e] : textures_) n += e.bytes;
    return n;
}

SDL_Texture* TextureCache::Get(const Image& img, int64_t now) {
    auto it = textures_.find(img.id);
    if (it == textures_.end()) {
        UploadBatch({&img}, now);
        it = textures_.find(img.id);
        if (it == textures_.end()) return nullptr;
    }
    it->second.lastUsed = now;
    return it->second.tex;
}

void TextureCache::MarkDrawn(const Image& img, int64_t now) {
    if (auto it = textures_.find(img.id); it != textures_.end()) it->second.lastDrawn = now;
}

void TextureCache::DropIfOnlyCopied(const Image& img, int64_t now) {
    auto base = textures_.find(img.id);
    if (base != textures_.end() && base->second.bytes >= kBigTexture && img.decode && now - base->second.lastDrawn > 1) {
        SDL_DestroyTexture(base->second.tex);
        textures_.erase(base);
    }
}

void TextureCache::UploadNew(const std::vector<std::shared_ptr<const Image>>& images,
                             const std::function<bool(size_t)>& skip, int64_t now) {
    // The frame's pictures that are still in their files.
    std::vector<const Image*> todo;
    for (size_t i = 0; i < images.size(); ++i) {
        const Image* img = images[i].get();
        if (img && img->decode && img->rgba.empty() && Uploadable(*img) && !textures_.count(img->id) &&
            std::find(todo.begin(), todo.end(), img) == todo.end() && !skip(i))
            todo.push_back(img);
    }
    if (todo.size() < 2) return;  // one picture: Get uploads it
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
        UploadBatch(std::vector<const Image*>(todo.begin() + long(from), todo.begin() + long(to)), now);
        from = to;
    }
}

void TextureCache::UploadBatch(const std::vector<const Image*>& todo, int64_t now) {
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
        if (!Uploadable(*img)) continue;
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
    // Biggest first: the longest decode starts at once instead of being left
    // to run alone after the rest.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return int64_t(a.w) * a.h > int64_t(b.w) * b.h; });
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
        textures_[img.id] = {j.tex, now, TextureBytes(j.w, j.h)};
    }
}

void TextureCache::Sweep(int64_t now) {
    // Big pictures belong to a screen (a background, a panel): freed soon
    // after it goes, and decoded again from the file if it comes back.
    for (auto it = textures_.begin(); it != textures_.end();) {
        int64_t maxAge = it->second.bytes >= kBigTexture ? kBigMaxAge : kMaxAge;
        if (now - it->second.lastUsed > maxAge) {
            SDL_DestroyTexture(it->second.tex);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.tex);
    textures_.clear();
}
