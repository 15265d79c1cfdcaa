#pragma once
#include <cstdint>

// Shrinks 32-bit pixels with alpha in the fourth byte (ARGB8888 words or
// RGBA bytes alike) by area averaging: each destination pixel is the
// coverage-weighted mean of the source pixels under it, weighted by alpha,
// so transparent neighbours leave no dark fringe. Works one destination row
// at a time (scratch of one row), so a big picture needs no second copy.
// The destination must not be larger than the source in either direction.
void DownscalePixels(const uint8_t* src, int sw, int sh, int spitch, uint8_t* dst, int dw, int dh, int dpitch);
