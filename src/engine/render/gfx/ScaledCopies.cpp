#include "engine/render/gfx/ScaledCopies.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/gfx/GfxSdl.h"
#include "engine/render/gfx/TextureCache.h"
#include "engine/render/gfx/TintPixels.h"

using gfx::MultiplyByTint;
using gfx::TextureBytes;

SDL_Texture* ScaledCopies::Get(const Sprite& s, Source r, int w, int h, int flip, int64_t now, uint32_t tint,
                               const std::vector<PixelRect>** ink) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const Image& img = *s.image;
    Key key{img.id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip, tint};
    auto it = copies_.find(key);
    if (it != copies_.end()) {
        it->second.lastUsed = now;
        if (ink && tint != kPlain) *ink = &it->second.ink;
        return it->second.tex;
    }
    if (tint != kPlain) return Tinted(s, r, key, now, ink);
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
    copies_[key] = {t, now, TextureBytes(w, h), {}};
    bytes_ += TextureBytes(w, h);
    // A big picture only ever drawn through its copy (a panel stretched to
    // its card) need not stay beside it: it decodes again from its file if
    // another size is asked for.
    textures_.DropIfOnlyCopied(img, now);
    return t;
}

SDL_Texture* ScaledCopies::Tinted(const Sprite& s, Source r, const Key& key, int64_t now,
                                  const std::vector<PixelRect>** ink) {
    // The plain copy's pixels multiplied by the tint in a loop of our own:
    // SDL's modulated copy goes one pixel at a time, and a fading sprite
    // takes a new tint every frame.
    SDL_Texture* plain = Get(s, r, key.w, key.h, key.flip, now);
    if (!plain) return nullptr;
    pixels_.resize(size_t(key.w) * size_t(key.h));
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, plain);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), key.w * 4);
    SDL_SetRenderTarget(renderer_, old);
    if (read != 0) return nullptr;
    MultiplyByTint(pixels_.data(), pixels_.size(), key.tint);
    // A tinted copy of the same size not drawn in this frame takes the new
    // tint; a tint drawn again next frame finds its copy as it is.
    auto reuse = copies_.begin();
    for (; reuse != copies_.end(); ++reuse) {
        const Key& k = reuse->first;
        if (k.tint != kPlain && reuse->second.lastUsed < now && k.id == key.id && k.x == key.x && k.y == key.y &&
            k.sw == key.sw && k.sh == key.sh && k.w == key.w && k.h == key.h && k.flip == key.flip)
            break;
    }
    Map::iterator at;
    if (reuse != copies_.end()) {
        auto node = copies_.extract(reuse);
        node.key() = key;
        node.mapped().lastUsed = now;
        at = copies_.insert(std::move(node)).position;
    } else {
        Trim(key.id, TextureBytes(key.w, key.h), now);
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.w, key.h);
        if (!t) return nullptr;
        at = copies_.emplace(key, Entry{t, now, TextureBytes(key.w, key.h), {}}).first;
        bytes_ += TextureBytes(key.w, key.h);
    }
    if (SDL_UpdateTexture(at->second.tex, nullptr, pixels_.data(), key.w * 4) != 0) {
        Drop(at);
        return nullptr;
    }
    InkBands(pixels_.data(), key.w, key.h, at->second.ink);
    // A big copy's pixels are not kept once it is made.
    if (pixels_.size() > kKeptPixels) std::vector<uint32_t>().swap(pixels_);
    if (ink) *ink = &at->second.ink;
    return at->second.tex;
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
    auto it = copies_.find({s.image->id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip, kPlain});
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
    SDL_DestroyTexture(i->second.tex);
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
    for (auto& [k, e] : copies_) SDL_DestroyTexture(e.tex);
    copies_.clear();
    bytes_ = 0;
}
