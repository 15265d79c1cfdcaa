#pragma once
#include <cstdint>

namespace gfx {
enum class BlendOp : uint8_t { Blend, Add, Mul };

// dst (n ARGB8888 pixels of a frame) blended with src multiplied by tint
// (R, G, B, A bytes, the high one first), to the byte what SDL's software
// blit gives for src tinted by its colour and alpha modulation (c * m / 255)
// and then blitted with SDL_BLENDMODE_BLEND, _ADD or _MUL: one pass, no
// tinted copy.
void BlendTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint, BlendOp op);
}  // namespace gfx
