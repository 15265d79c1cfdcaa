#include "engine/render/gfx/ScaledCopies.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/gfx/GfxSdl.h"
#include "engine/render/gfx/TextureCache.h"

using gfx::TextureBytes;

SDL_Texture* ScaledCopies::Get(const Sprite& s, Source r, int w, int h, int flip, int64_t now) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const Image& img = *s.image;
    Key key{img.id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip, false};
    auto it = copies_.find(key);
    if (it != copies_.end()) {
        it->second.lastUsed = now;
        return it->second.tex;
    }
    SDL_Texture* from = textures_.Get(img, now);
    if (!from) return nullptr;
    // Room first: a sprite whose size keeps changing (a pop-in) keeps only
    // its latest sizes, and all copies together stay within a budget.
    Trim(img.id, TextureBytes(w, h), now);
    // Scaled from the texture (the pixels are gone) by an unblended
    // nearest-pixel copy into a texture of the drawn size.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_Rect src{r.x, r.y, r.w, r.h};
    if (flip) SDL_RenderCopyEx(renderer_, from, &src, nullptr, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopy(renderer_, from, &src, nullptr);
    SDL_SetRenderTarget(renderer_, old);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    copies_[key] = {t, now, TextureBytes(w, h), {}, {}};
    bytes_ += TextureBytes(w, h);
    // A big picture only ever drawn through its copy (a panel stretched to
    // its card) need not stay beside it: it decodes again from its file if
    // another size is asked for.
    textures_.DropIfOnlyCopied(img, now);
    return t;
}

std::optional<ScaledCopies::Pixels> ScaledCopies::InMemory(const Sprite& s, Source r, int w, int h, int flip,
                                                           int64_t now) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return std::nullopt;
    const Image& img = *s.image;
    const Key key{img.id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip, true};
    auto it = copies_.find(key);
    if (it == copies_.end()) {
        // Made as a texture, then read back.
        Key asTexture = key;
        asTexture.inMemory = false;
        const bool had = copies_.count(asTexture) > 0;
        SDL_Texture* t = Get(s, r, w, h, flip, now);
        if (!t) return std::nullopt;
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        SDL_Texture* old = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, t);
        const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(renderer_, old);
        // A texture made only for this copy is not kept beside it.
        if (auto made = copies_.find(asTexture); !had && made != copies_.end()) Drop(made);
        if (read != 0) return std::nullopt;
        Trim(img.id, TextureBytes(w, h), now);
        Entry e{nullptr, now, TextureBytes(w, h), {}, std::move(pixels)};
        InkBands(e.pixels.data(), w, h, e.ink);
        bytes_ += e.bytes;
        it = copies_.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = now;
    return Pixels{it->second.pixels.data(), w, h, &it->second.ink, w};
}

void ScaledCopies::InkBands(const uint32_t* pixels, int w, int h, std::vector<PixelRect>& bands) {
    // A few bands: each one blit more, each narrower than the whole.
    constexpr int kBands = 8;
    const int step = std::max(8, (h + kBands - 1) / kBands);
    bands.clear();
    for (int top = 0; top < h; top += step) {
        PixelRect b{w, h, 0, 0};
        for (int y = top; y < std::min(h, top + step); ++y) {
            const uint32_t* row = pixels + size_t(y) * size_t(w);
            int x0 = 0, x1 = w;
            while (x0 < x1 && !(row[x0] >> 24)) ++x0;
            while (x1 > x0 && !(row[x1 - 1] >> 24)) --x1;
            if (x0 == x1) continue;
            b = {std::min(b.x0, x0), std::min(b.y0, y), std::max(b.x1, x1), y + 1};
        }
        if (!b.empty()) bands.push_back(b);
    }
}

SDL_Texture* ScaledCopies::Find(const Sprite& s, int w, int h, int flip, int64_t now) {
    auto it = copies_.find({s.image->id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip, false});
    if (it == copies_.end()) return nullptr;
    it->second.lastUsed = now;
    return it->second.tex;
}

bool ScaledCopies::HasImage(uint64_t imageId) const {
    for (const auto& [key, e] : copies_)
        if (key.id == imageId) return true;
    return false;
}

ScaledCopies::Map::iterator ScaledCopies::Drop(Map::iterator i) {
    bytes_ -= i->second.bytes;
    if (i->second.tex) SDL_DestroyTexture(i->second.tex);
    return copies_.erase(i);
}

void ScaledCopies::Trim(uint64_t imageId, int64_t adding, int64_t now) {
    // The image's sizes not drawn in this frame or the last: a changing size.
    for (auto i = copies_.begin(); i != copies_.end();)
        i = i->first.id == imageId && now - i->second.lastUsed > 1 ? Drop(i) : std::next(i);
    // Least recently drawn first.
    while (!copies_.empty() && bytes_ + adding > kBudget) {
        auto oldest = copies_.begin();
        for (auto i = copies_.begin(); i != copies_.end(); ++i)
            if (i->second.lastUsed < oldest->second.lastUsed) oldest = i;
        Drop(oldest);
    }
}

void ScaledCopies::Sweep(int64_t now) {
    for (auto it = copies_.begin(); it != copies_.end();)
        it = now - it->second.lastUsed > kMaxAge ? Drop(it) : std::next(it);
}

void ScaledCopies::Clear() {
    for (auto& [k, e] : copies_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    copies_.clear();
    bytes_ = 0;
}
