#include "engine/render/gfx/ScaledCopies.h"

#include <SDL2/SDL.h>

#include "engine/render/gfx/GfxSdl.h"
#include "engine/render/gfx/TextureCache.h"

using gfx::TextureBytes;

SDL_Texture* ScaledCopies::Get(const Sprite& s, Source r, int w, int h, int flip, int64_t now, uint32_t tint) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    const Image& img = *s.image;
    Key key{img.id, s.x, s.y, s.pixelWidth(), s.pixelHeight(), w, h, flip, tint};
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
    SDL_SetTextureColorMod(from, Uint8(tint >> 24), Uint8(tint >> 16), Uint8(tint >> 8));
    SDL_SetTextureAlphaMod(from, Uint8(tint));
    SDL_Rect src{r.x, r.y, r.w, r.h};
    if (flip) SDL_RenderCopyEx(renderer_, from, &src, nullptr, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopy(renderer_, from, &src, nullptr);
    SDL_SetRenderTarget(renderer_, old);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    copies_[key] = {t, now, TextureBytes(w, h)};
    bytes_ += TextureBytes(w, h);
    // A big picture only ever drawn through its copy (a panel stretched to
    // its card) need not stay beside it: it decodes again from its file if
    // another size is asked for.
    textures_.DropIfOnlyCopied(img, now);
    return t;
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
