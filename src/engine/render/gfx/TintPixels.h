#pragma once
#include <cstddef>
#include <cstdint>

namespace gfx {
// Multiplies ARGB8888 pixels by tint (R, G, B, A bytes, the high one first),
// channel by channel as SDL's colour- and alpha-modulated copy does
// (c * m / 255, rounded down), in a loop the compiler vectorises.
void MultiplyByTint(uint32_t* pixels, size_t count, uint32_t tint);
}  // namespace gfx
