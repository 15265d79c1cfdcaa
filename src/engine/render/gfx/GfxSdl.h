#pragma once
// Small conversions between the renderer's types and SDL's, shared by the
// renderer's parts (engine side only).
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/gfx/GfxDevice.h"

namespace gfx {
inline Uint8 Byte(float v) { return Uint8(std::lround(Clamp(v, 0, 1) * 255.0f)); }

inline void ColorMod(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

// Target point (y up) to SDL's render coordinates (y down).
inline SDL_FPoint Sdl(Vec2 p, int height) { return {p.x, float(height) - p.y}; }

inline SDL_BlendMode SdlBlend(GfxBlend b) {
    switch (b) {
        case GfxBlend::Add: return SDL_BLENDMODE_ADD;
        case GfxBlend::Multiply: return SDL_BLENDMODE_MUL;
        default: return SDL_BLENDMODE_BLEND;
    }
}

inline int64_t TextureBytes(int w, int h) { return int64_t(w) * h * 4; }
}  // namespace gfx
