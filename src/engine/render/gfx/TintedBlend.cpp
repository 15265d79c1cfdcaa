#include "engine/render/gfx/TintedBlend.h"

namespace gfx {
namespace {
struct Argb {
    uint32_t a, r, g, b;
};

inline Argb Split(uint32_t p) { return {p >> 24, (p >> 16) & 255, (p >> 8) & 255, p & 255}; }
inline uint32_t Join(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
inline uint32_t Min255(uint32_t v) { return v > 255 ? 255 : v; }

// SDL's blend of a pixel with per-pixel alpha over another of the same
// layout (its 64-bit integer blitter): >> 8 rather than / 255, the source's
// own alpha lane scaled by 255, opaque and clear pixels copied or skipped.
inline uint32_t Blend(uint32_t d, const Argb& s) {
    if (s.a == 0) return d;
    if (s.a == 255) return Join(s.a, s.r, s.g, s.b);
    const Argb t = Split(d);
    const uint32_t k = 255 - s.a;
    return Join(((s.a * 255) >> 8) + ((t.a * k) >> 8), ((s.r * s.a) >> 8) + ((t.r * k) >> 8),
                ((s.g * s.a) >> 8) + ((t.g * k) >> 8), ((s.b * s.a) >> 8) + ((t.b * k) >> 8));
}

// SDL's generic blitter: the source premultiplied by its alpha, then added.
inline uint32_t Add(uint32_t d, Argb s) {
    if (s.a < 255) s = {s.a, s.r * s.a / 255, s.g * s.a / 255, s.b * s.a / 255};
    const Argb t = Split(d);
    return Join(t.a, Min255(s.r + t.r), Min255(s.g + t.g), Min255(s.b + t.b));
}

// And its multiply: dst * src + dst * (1 - src alpha), every channel.
inline uint32_t Mul(uint32_t d, const Argb& s) {
    const Argb t = Split(d);
    const uint32_t k = 255 - s.a;
    return Join(Min255((s.a * t.a + t.a * k) / 255), Min255((s.r * t.r + t.r * k) / 255),
                Min255((s.g * t.g + t.g * k) / 255), Min255((s.b * t.b + t.b * k) / 255));
}

template <BlendOp op>
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void Run(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, Argb m) {
    for (int i = 0; i < n; ++i) {
        const Argb p = Split(src[i]);
        const Argb s{p.a * m.a / 255, p.r * m.r / 255, p.g * m.g / 255, p.b * m.b / 255};
        if constexpr (op == BlendOp::Blend) dst[i] = Blend(dst[i], s);
        else if constexpr (op == BlendOp::Add) dst[i] = Add(dst[i], s);
        else dst[i] = Mul(dst[i], s);
    }
}
}  // namespace

void BlendTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint, BlendOp op) {
    const Argb m{tint & 255, tint >> 24, (tint >> 16) & 255, (tint >> 8) & 255};
    switch (op) {
        case BlendOp::Blend: Run<BlendOp::Blend>(dst, src, n, m); return;
        case BlendOp::Add: Run<BlendOp::Add>(dst, src, n, m); return;
        case BlendOp::Mul: Run<BlendOp::Mul>(dst, src, n, m); return;
    }
}
}  // namespace gfx
