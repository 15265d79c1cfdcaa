#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/gfx/GfxDevice.h"

// The frame's target: its resolution fitted to the output, reading it back
// and showing it in the window.

namespace {
// Resolution steps: a window between two draws at the larger one.
constexpr float kScales[] = {0.5f, 0.75f, 1.0f};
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
    if (base_) SDL_DestroyTexture(base_);
    base_ = nullptr;
    baseValid_ = false;
    glowKept_ = false;
    if (fitToOutput_) {
        tw_ = std::max(1, int(std::lround(lw_ * scale_)));
        th_ = std::max(1, int(std::lround(lh_ * scale_)));
    } else {
        tw_ = Screen::gameArea().w;
        th_ = Screen::gameArea().h;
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
        // In memory the frame has the game area's own pixels (a screenshot
        // of a 1440 x 3200 screen is 1440 x 3200).
        scale_ = WithinTextureLimit(float(Screen::gameArea().w) / lw_);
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

bool GfxDevice::ReadScreen(Image& img) {
    if (!target_) return false;
    // Software renderers report the current target's size as the output's.
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow == tw_ && oh == th_) {
        SDL_SetRenderTarget(renderer_, old);
        return ReadPixels(img);
    }
    Compose();
    img.width = ow;
    img.height = oh;
    img.rgba.assign(size_t(ow) * oh * 4, 0);
    img.id = Image::NextId();
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), ow * 4);
    SDL_SetRenderTarget(renderer_, old);
    if (rc != 0) {
        Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return true;
}

void GfxDevice::Compose() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Rect r = LetterboxIn(ow, oh);
    // Bars beside a frame that does not fill the output are cleared and, at
    // the sides of a narrower game area, filled with the frame's own art; a
    // frame that fills the output is copied over every pixel.
    if (r.x > 0 || r.y > 0 || r.x + r.width < float(ow) || r.y + r.height < float(oh)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        sides_.Draw(target_, tw_, th_, r.x, r.width, ow, oh);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_FRect dst{r.x, r.y, r.width, r.height};
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer_, target_, nullptr, &dst);
}

void GfxDevice::Present(SDL_Window*) {
    Compose();
    SDL_RenderPresent(renderer_);
    // The next frame at the resolution the window now shows.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    FitOutput(ow, oh);
}
