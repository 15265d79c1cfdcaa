#include "engine/render/gfx/TintPixels.h"

namespace gfx {
namespace {
constexpr size_t kBlock = 16;  // bytes: four pixels

// Each byte times the factor of its lane (the pattern repeats every pixel).
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void MultiplyBlocks(uint8_t* p, size_t blocks, const uint8_t* factors) {
    for (size_t b = 0; b < blocks; ++b, p += kBlock)
        for (size_t i = 0; i < kBlock; ++i) p[i] = uint8_t(uint16_t(p[i] * factors[i]) / 255);
}
}  // namespace

void MultiplyByTint(uint32_t* pixels, size_t count, uint32_t tint) {
    // In memory an ARGB8888 pixel is B, G, R, A.
    const uint8_t lane[4] = {uint8_t(tint >> 8), uint8_t(tint >> 16), uint8_t(tint >> 24), uint8_t(tint)};
    uint8_t factors[kBlock];
    for (size_t i = 0; i < kBlock; ++i) factors[i] = lane[i % 4];
    auto* bytes = reinterpret_cast<uint8_t*>(pixels);
    const size_t blocks = count * 4 / kBlock;
    MultiplyBlocks(bytes, blocks, factors);
    for (size_t i = blocks * kBlock; i < count * 4; ++i) bytes[i] = uint8_t(uint16_t(bytes[i] * factors[i % 4]) / 255);
}
}  // namespace gfx
