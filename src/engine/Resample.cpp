/*
 * Shrinks pictures by area averaging. Spans works out, once per axis, which source cells each
 * destination cell covers and with what weights. DownscalePixels then sums each destination row in
 * floats, multiplying row and column weights, and writes it out.
 */
#include "engine/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct Tap {
    int from, count;  // source span
    int firstWeight;  // index into the weights
};

// For each of dn destination cells, the source cells it covers and by how much.
void Spans(int sn, int dn, std::vector<Tap>& taps, std::vector<float>& weights) {
    // Source cells per destination cell. For 5 to 2 it is 2.5: cell 0 takes sources 0 to 2 with
    // weights 0.4, 0.4, 0.2, and cell 1 takes sources 2 to 4 with 0.2, 0.4, 0.4.
    double step = double(sn) / dn;
    taps.resize(size_t(dn));
    weights.clear();
    for (int i = 0; i < dn; ++i) {
        double lo = i * step, hi = (i + 1) * step;
        // Rounding may push hi just past sn; the min keeps the span inside the source.
        int from = int(std::floor(lo)), to = std::min(sn, int(std::ceil(hi)));
        taps[size_t(i)] = {from, to - from, int(weights.size())};
        for (int k = from; k < to; ++k) {
            double cover = std::min(hi, double(k + 1)) - std::max(lo, double(k));
            weights.push_back(float(cover / step));
        }
    }
}
}  // namespace

void DownscalePixels(const uint8_t* src, int sw, int sh, int spitch, uint8_t* dst, int dw, int dh, int dpitch) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    dw = std::min(dw, sw);
    dh = std::min(dh, sh);
    std::vector<Tap> across, down;
    std::vector<float> wx, wy;
    Spans(sw, dw, across, wx);
    Spans(sh, dh, down, wy);
    // Per destination pixel: alpha-weighted colour sums and the alpha sum.
    std::vector<float> acc(size_t(dw) * 4);
    for (int y = 0; y < dh; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        const Tap& ty = down[size_t(y)];
        for (int r = 0; r < ty.count; ++r) {
            float wr = wy[size_t(ty.firstWeight + r)];
            const uint8_t* row = src + size_t(ty.from + r) * size_t(spitch);
            for (int x = 0; x < dw; ++x) {
                const Tap& tx = across[size_t(x)];
                float* a = &acc[size_t(x) * 4];
                for (int k = 0; k < tx.count; ++k) {
                    const uint8_t* p = row + size_t(tx.from + k) * 4;
                    float w = wr * wx[size_t(tx.firstWeight + k)];
                    // Colour counts by its alpha, so the sum must be divided by a[3] later. Opaque
                    // red and a clear pixel in equal parts give red 255, alpha 128.
                    float wa = w * p[3];
                    a[0] += wa * p[0];
                    a[1] += wa * p[1];
                    a[2] += wa * p[2];
                    a[3] += wa;
                }
            }
        }
        uint8_t* out = dst + size_t(y) * size_t(dpitch);
        for (int x = 0; x < dw; ++x) {
            const float* a = &acc[size_t(x) * 4];
            uint8_t* p = out + size_t(x) * 4;
            // Nothing visible here, and dividing by a zero alpha sum must be avoided.
            if (a[3] <= 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255.0f, a[c] / a[3] + 0.5f));
            p[3] = uint8_t(std::min(255.0f, a[3] + 0.5f));
        }
    }
}
