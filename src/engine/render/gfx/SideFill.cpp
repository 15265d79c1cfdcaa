#include "engine/render/gfx/SideFill.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace {
constexpr int kBlurWidth = 40;        // the last step's width: the blur's grain
constexpr int kEdgeParts = 5;         // a side shows the frame's outer 1 / kEdgeParts
constexpr Uint8 kDim = 120;           // side brightness out of 255
constexpr int kShade = 24;            // width of the shade beside the game area, output pixels
constexpr Uint8 kShadeAlpha = 110;    // its darkness at the area's edge
}  // namespace

SideFill::~SideFill() { DropChain(); }

void SideFill::DropChain() {
    for (SDL_Texture* t : chain_) SDL_DestroyTexture(t);
    chain_.clear();
    chainW_ = chainH_ = 0;
}

bool SideFill::FitChain(int fw, int fh) {
    if (fw == chainW_ && fh == chainH_ && !chain_.empty()) return true;
    DropChain();
    int w = fw, h = fh;
    while (w > kBlurWidth && h > 1) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) {
            DropChain();
            return false;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        chain_.push_back(t);
    }
    chainW_ = fw;
    chainH_ = fh;
    return !chain_.empty();
}

void SideFill::Draw(SDL_Texture* frame, int fw, int fh, float x0, float areaW, int outW, int outH) {
    if (!frame || areaW <= 0 || x0 < 1 || !FitChain(fw, fh)) return;
    SDL_Texture* out = SDL_GetRenderTarget(renderer_);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_Texture* from = frame;
    for (SDL_Texture* t : chain_) {
        SDL_SetRenderTarget(renderer_, t);
        SDL_RenderCopy(renderer_, from, nullptr, nullptr);
        from = t;
    }
    SDL_SetRenderTarget(renderer_, out);

    // Each side continues the frame's own edge (its outer fifth, where the
    // backdrop shows and panels rarely reach), stretched over the side.
    int sw = 0, sh = 0;
    SDL_QueryTexture(from, nullptr, nullptr, &sw, &sh);
    const int strip = std::max(1, sw / kEdgeParts);
    const SDL_Rect leftSrc{0, 0, strip, sh}, rightSrc{sw - strip, 0, strip, sh};
    const SDL_FRect left{0, 0, x0, float(outH)};
    const SDL_FRect right{x0 + areaW, 0, float(outW) - x0 - areaW, float(outH)};
    SDL_SetTextureColorMod(from, kDim, kDim, kDim);
    SDL_RenderCopyF(renderer_, from, &leftSrc, &left);
    SDL_RenderCopyF(renderer_, from, &rightSrc, &right);
    SDL_SetTextureColorMod(from, 255, 255, 255);

    // The shade: bands growing lighter away from each side of the area.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    constexpr int kBands = 6;
    const float band = float(kShade) / kBands;
    for (int i = 0; i < kBands; ++i) {
        Uint8 a = Uint8(kShadeAlpha * (kBands - i) / kBands);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, a);
        SDL_FRect left{x0 - band * float(i + 1), 0, band, float(outH)};
        SDL_FRect right{x0 + areaW + band * float(i), 0, band, float(outH)};
        SDL_RenderFillRectF(renderer_, &left);
        SDL_RenderFillRectF(renderer_, &right);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}
