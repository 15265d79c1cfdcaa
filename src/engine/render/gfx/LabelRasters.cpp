/*
 * Turns label text into textures through SDL_ttf and keeps the latest raster of a label for reuse.
 * Get makes or reuses a raster, Tinted derives a coloured copy of it for software renderers, and
 * Touch marks it as drawn. A replaced raster waits in retired_ until EndFrame, since draws
 * recorded earlier may still point at it. Sweep destroys old entries at once, so a fresh raster
 * must be touched before the next Sweep.
 */
#include "engine/render/gfx/LabelRasters.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/gfx/TextRaster.h"
#include "engine/render/gfx/TintPixels.h"

LabelRasters::LabelRasters(SDL_Renderer* r, bool software) : renderer_(r), software_(software) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("TTF_Init: ") + TTF_GetError());
    else if (TTF_WasInit() > 0) TTF_Init();  // balance our TTF_Quit
}

// The renderer must still exist here, as Clear destroys textures. Fonts are closed before TTF_Quit
// because SDL_ttf has to be running to close them.
LabelRasters::~LabelRasters() {
    Clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

_TTF_Font* LabelRasters::Font(const std::string& path, int size) {
    // One face per file, set to the size asked for: each face holds its
    // own copy of the font's tables.
    auto it = fonts_.find(path);
    TTF_Font* f = nullptr;
    if (it != fonts_.end()) f = it->second;
    else {
        f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
        if (!f) Log::Error("cannot open the font " + (path.empty() ? std::string("(none found)") : path) + ": " + TTF_GetError());
        // A failed open is stored as nullptr too, so the error is logged once per path and the
        // file is not tried again.
        fonts_[path] = f;
        sizes_[path] = size;
    }
    // The face is shared by all labels using the file, so its size may be left over from another
    // call. sizes_ changes only if SDL_ttf accepts the new size; a refused one is tried again next
    // time.
    if (f && sizes_[path] != size && TTF_SetFontSize(f, size) == 0) sizes_[path] = size;
    return f;
}

LabelRasters::Raster LabelRasters::Get(const void* label, const std::string& text, const std::string& path, int fontSize,
                                       TextAnchor align, int wrapW, float scale) {
    std::string cacheKey = path;
    cacheKey += '\x1f';
    // For example, size 16, align 4 and wrap 200 give 16:4:200 between the path and the text.
    cacheKey += std::to_string(fontSize) + ":" + std::to_string(int(align)) + ":" + std::to_string(wrapW) + '\x1f';
    cacheKey += text;
    Entry& e = labels_[label];
    if (!TextRaster::cacheEnabled() || e.key != cacheKey || !e.tex) {
        // A recorded draw of this frame may still use the old raster.
        for (SDL_Texture* t : {e.tex, e.tinted})
            if (t) retired_.push_back(t);
        // Both are cleared so that Clear cannot destroy a retired texture twice, and so that
        // Tinted makes its copy at the new raster's size.
        e.tex = e.tinted = nullptr;
        // The counter is shared by all labels, so two rasters never have the same gen; 0 is left
        // for the empty Raster.
        e.gen = ++gen_;
        e.key = cacheKey;
        // Size 15 at scale 1.5 is 22.5, rounded to 23; tiny scales still ask for at least 1.
        TTF_Font* f = Font(path, std::max(1, int(std::lround(fontSize * scale))));
        if (!f) return {};
        // Alignment is state of the shared face, so it is set before each raster.
        TTF_SetFontWrappedAlign(f, HAlign(align) == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                   : HAlign(align) == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
        // White glyphs, so multiplying by a colour later yields exactly that colour.
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapW));
        TextRaster::CountRaster();
        if (!surf) return {};
        e.tex = MakeTexture(surf);
        e.w = surf->w;
        e.h = surf->h;
        e.ink = Ink(surf);
        SDL_FreeSurface(surf);
        // With e.tex still null, the next Get tries again even if the key is unchanged.
        if (!e.tex) return {};
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        if (!software_) SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    return {e.tex, e.w, e.h, e.gen, e.ink};
}

PixelRect LabelRasters::Ink(SDL_Surface* surf) {
    // Starts inside out so the first inked row sets all bounds. x1 and y1 are exclusive: ink in
    // pixels 3 to 6 gives x0 = 3, x1 = 7.
    PixelRect ink{surf->w, surf->h, 0, 0};
    // Where alpha cannot be read, the whole surface counts as ink.
    if (surf->format->BytesPerPixel != 4 || !surf->format->Amask || SDL_LockSurface(surf) != 0) return {0, 0, surf->w, surf->h};
    const Uint32 amask = surf->format->Amask;
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surf->pixels) + size_t(y) * size_t(surf->pitch));
        int x0 = 0, x1 = surf->w;
        while (x0 < x1 && !(row[x0] & amask)) ++x0;
        while (x1 > x0 && !(row[x1 - 1] & amask)) --x1;
        if (x0 == x1) continue;
        ink = {std::min(ink.x0, x0), std::min(ink.y0, y), std::max(ink.x1, x1), y + 1};
    }
    SDL_UnlockSurface(surf);
    return ink.empty() ? PixelRect{} : ink;
}

SDL_Texture* LabelRasters::MakeTexture(SDL_Surface* surf) {
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, surf);
    // Software renderers: a streaming texture (plain memory), so that a
    // tinted draw can read its pixels.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h)
                          : nullptr;
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (argb) SDL_FreeSurface(argb);
    return t;
}

SDL_Texture* LabelRasters::Tinted(const void* label, SDL_Texture* tex, uint32_t tint) {
    auto it = labels_.find(label);
    // A recorded draw may carry a raster since replaced, whose size and ink no longer match the
    // entry.
    if (!software_ || it == labels_.end() || it->second.tex != tex || !tex) return nullptr;
    Entry& e = it->second;
    // There is one tinted copy per label: a new tint overwrites the pixels behind a pointer
    // returned earlier.
    if (e.tinted && e.tint == tint) return e.tinted;
    if (!e.tinted) {
        e.tinted = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.w, e.h);
        if (!e.tinted) return nullptr;
        SDL_SetTextureBlendMode(e.tinted, SDL_BLENDMODE_BLEND);
    }
    // The raster read back and multiplied in a loop of our own (SDL's
    // modulated copy goes one pixel at a time; a fading label takes a new
    // tint every frame).
    // Only its ink: the transparent rest stays transparent whatever the tint.
    const PixelRect& k = e.ink;
    if (!k.empty()) {
        const SDL_Rect r{k.x0, k.y0, k.x1 - k.x0, k.y1 - k.y0};
        pixels_.resize(size_t(r.w) * size_t(r.h));
        void* px = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, &r, &px, &pitch) != 0) return nullptr;
        // Row by row, as the texture's pitch may exceed r.w * 4, while pixels_ is packed without
        // gaps.
        for (int y = 0; y < r.h; ++y)
            std::memcpy(&pixels_[size_t(y) * size_t(r.w)], static_cast<const uint8_t*>(px) + size_t(y) * size_t(pitch),
                        size_t(r.w) * 4);
        SDL_UnlockTexture(tex);
        gfx::MultiplyByTint(pixels_.data(), pixels_.size(), tint);
        if (SDL_UpdateTexture(e.tinted, &r, pixels_.data(), r.w * 4) != 0) return nullptr;
    }
    e.tint = tint;
    return e.tinted;
}

void LabelRasters::Touch(const void* label, SDL_Texture* tex, int64_t now) {
    // Drawing a replaced raster does not count as use of its successor.
    if (auto it = labels_.find(label); it != labels_.end() && it->second.tex == tex) it->second.lastUsed = now;
}

LabelRasters::Size LabelRasters::Measure(const std::string& text, const std::string& path, int fontSize, int wrapW) {
    TTF_Font* f = Font(path, fontSize);
    if (!f) return {};
    // Rasterised in full on each call just for its size; nothing is cached.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapW));
    if (!s) return {};
    Size out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}

void LabelRasters::EndFrame() {
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
}

void LabelRasters::Sweep(int64_t now) {
    for (auto it = labels_.begin(); it != labels_.end();) {
        // Last drawn at frame 1000, a label survives frame 1120 and goes at 1121.
        if (now - it->second.lastUsed > kMaxAge) {
            for (SDL_Texture* t : {it->second.tex, it->second.tinted})
                if (t) SDL_DestroyTexture(t);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

void LabelRasters::Clear() {
    for (auto& [k, e] : labels_)
        for (SDL_Texture* t : {e.tex, e.tinted})
            if (t) SDL_DestroyTexture(t);
    labels_.clear();
    // Retired rasters belong to no entry, so they are freed separately. Fonts stay open, and gen_
    // runs on so old numbers do not return.
    EndFrame();
}
