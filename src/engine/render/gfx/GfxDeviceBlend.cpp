#include <SDL2/SDL.h>

#include <algorithm>
#include <span>

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/TintedBlend.h"

// Tinted sprites on the software renderer: SDL blends a colour-modulated
// texture one pixel at a time through its generic blitter, and a tinted copy
// made instead would be made again whenever the tint changes (a fade, a
// colour cycle); so the plain copy's pixels are blended into the target here.

bool GfxDevice::BlendInMemory(const ScaledCopies::Pixels& copy, PixelRect to, uint32_t tint, int mode) {
    gfx::BlendOp op;
    switch (mode) {
        case SDL_BLENDMODE_BLEND: op = gfx::BlendOp::Blend; break;
        case SDL_BLENDMODE_ADD: op = gfx::BlendOp::Add; break;
        case SDL_BLENDMODE_MUL: op = gfx::BlendOp::Mul; break;
        default: return false;
    }
    SDL_Texture* on = SDL_GetRenderTarget(renderer_);
    if (!on) return false;
    // Blended or added, clear pixels change nothing (a clear tint nothing at
    // all); multiplied, their colour still brightens, as SDL's blit does.
    if ((tint & 0xffu) == 0 && op != gfx::BlendOp::Mul) return true;
    const PixelRect whole[1] = {{0, 0, copy.w, copy.h}};
    constexpr int kRows = 64;
    PixelRect area{0, 0, tw_, th_};
    if (clip_) area = {std::max(area.x0, clip_->x0), std::max(area.y0, clip_->y0), std::min(area.x1, clip_->x1),
                       std::min(area.y1, clip_->y1)};
    const std::span<const PixelRect> parts =
        op == gfx::BlendOp::Mul || !copy.ink ? std::span<const PixelRect>(whole) : std::span<const PixelRect>(*copy.ink);
    for (const PixelRect& ink : parts) {
        const PixelRect r{std::max(area.x0, to.x0 + ink.x0), std::max(area.y0, to.y0 + ink.y0),
                          std::min(area.x1, to.x0 + ink.x1), std::min(area.y1, to.y0 + ink.y1)};
        if (r.empty()) continue;
        const int w = r.x1 - r.x0;
        // A few rows at a time, so the scratch stays small.
        for (int top = r.y0; top < r.y1; top += kRows) {
            const int h = std::min(kRows, r.y1 - top);
            blendBand_.resize(size_t(w) * size_t(h));
            const SDL_Rect q{r.x0, top, w, h};
            // Reading back runs the draws queued before this one.
            if (SDL_RenderReadPixels(renderer_, &q, SDL_PIXELFORMAT_ARGB8888, blendBand_.data(), w * 4) != 0) return true;
            for (int y = 0; y < h; ++y)
                gfx::BlendTinted(&blendBand_[size_t(y) * size_t(w)],
                                 copy.data + size_t(top - to.y0 + y) * size_t(copy.stride) + size_t(r.x0 - to.x0), w, tint, op);
            SDL_UpdateTexture(on, &q, blendBand_.data(), w * 4);
        }
    }
    return true;
}

bool GfxDevice::BlendFromTexture(SDL_Texture* tex, const SDL_Rect& from, PixelRect to, uint32_t tint, int mode) {
    void* px = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex, &from, &px, &pitch) != 0) return false;
    const ScaledCopies::Pixels own{static_cast<const uint32_t*>(px), from.w, from.h, nullptr, pitch / 4};
    const bool done = BlendInMemory(own, to, tint, mode);
    SDL_UnlockTexture(tex);
    return done;
}
