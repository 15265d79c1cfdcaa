/*
 * Works out once, for each destination column and row, which source pixels it covers and with what
 * weights, then runs every pushed row through those tables. A row adds to the sums of the
 * destination row in progress and, where it straddles the boundary, to the next one's. When a
 * span's last row is in, the sums become pixels in the caller's buffer. Rows must come in order,
 * since only a counter tells them apart.
 */
#include "engine/render/gfx/Resample.h"

#include <algorithm>
#include <cmath>

// Each tap's weights sum to 1. Shrinking 5 to 2 gives a step of 2.5: the first tap covers pixels 0
// to 2 with weights 0.4, 0.4, 0.2, the second pixels 2 to 4 with 0.2, 0.4, 0.4.
void RowShrinker::Spans(int sn, int dn, std::vector<Tap>& taps, std::vector<float>& weights) {
    double step = double(sn) / dn;
    taps.resize(size_t(dn));
    weights.clear();
    for (int i = 0; i < dn; ++i) {
        double lo = i * step, hi = (i + 1) * step;
        // Without the small subtraction, a rounding error just above a whole number would pull in
        // one more source pixel of almost no weight.
        int from = int(std::floor(lo)), to = std::min(sn, int(std::ceil(hi - 1e-9)));
        taps[size_t(i)] = {from, to - from, int(weights.size())};
        for (int k = from; k < to; ++k) {
            double cover = std::min(hi, double(k + 1)) - std::max(lo, double(k));
            weights.push_back(float(cover / step));
        }
    }
}

RowShrinker::RowShrinker(int sw, int sh, int dw, int dh, uint8_t* dst, int dpitch, bool anyRatio)
    : sw_(sw), sh_(sh), dw_(std::min(dw, sw)), dh_(std::min(dh, sh)), dpitch_(dpitch), dst_(dst) {
    // With no destination rows, Push returns at its first test and nothing is written.
    if (sw_ <= 0 || sh_ <= 0 || dw_ <= 0 || dh_ <= 0) {
        dh_ = 0;
        return;
    }
    // Halving weighs each of the four pixels 1/4: the float sums below are
    // quarters of these integer ones, exactly, so both round alike.
    half_ = !anyRatio && sw_ == 2 * dw_ && sh_ == 2 * dh_;
    if (half_) {
        sums_.assign(size_t(dw_) * 4, 0);
        return;
    }
    Spans(sw_, dw_, across_, wx_);
    Spans(sh_, dh_, down_, wy_);
    acc_.assign(size_t(dw_) * 4, 0.0f);
    next_.assign(size_t(dw_) * 4, 0.0f);
}

void RowShrinker::Add(int y, const uint8_t* row, int r, std::vector<float>& acc) const {
    const Tap& ty = down_[size_t(y)];
    if (r < ty.from || r >= ty.from + ty.count) return;
    float wr = wy_[size_t(ty.firstWeight + r - ty.from)];
    for (int x = 0; x < dw_; ++x) {
        const Tap& tx = across_[size_t(x)];
        float* a = &acc[size_t(x) * 4];
        for (int k = 0; k < tx.count; ++k) {
            const uint8_t* p = row + size_t(tx.from + k) * 4;
            // Alpha is part of the weight, so a[3] ends as the mean alpha and dividing by it in
            // Emit gives back plain colour.
            float wa = wr * wx_[size_t(tx.firstWeight + k)] * p[3];
            a[0] += wa * p[0];
            a[1] += wa * p[1];
            a[2] += wa * p[2];
            a[3] += wa;
        }
    }
}

void RowShrinker::Emit(int y, const std::vector<float>& acc) {
    uint8_t* out = dst_ + size_t(y) * size_t(dpitch_);
    for (int x = 0; x < dw_; ++x) {
        const float* a = &acc[size_t(x) * 4];
        uint8_t* p = out + size_t(x) * 4;
        if (a[3] <= 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255.0f, a[c] / a[3] + 0.5f));
        p[3] = uint8_t(std::min(255.0f, a[3] + 0.5f));
    }
}

void RowShrinker::PushHalf(const uint8_t* row) {
    uint32_t* s = sums_.data();
    for (int x = 0; x < dw_; ++x, row += 8, s += 4) {
        uint32_t a0 = row[3], a1 = row[7];
        s[0] += a0 * row[0] + a1 * row[4];
        s[1] += a0 * row[1] + a1 * row[5];
        s[2] += a0 * row[2] + a1 * row[6];
        s[3] += a0 + a1;
    }
    // The first row of a pair only adds to the sums; the second goes on to write the pixels.
    if (r_++ % 2 == 0) return;
    uint8_t* p = dst_ + size_t(y_++) * size_t(dpitch_);
    s = sums_.data();
    for (int x = 0; x < dw_; ++x, p += 4, s += 4) {
        if (s[3] == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        // As Emit: colour sum over alpha sum (the quarters cancel), alpha's mean.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255.0f, float(s[c]) / float(s[3]) + 0.5f));
        p[3] = uint8_t(std::min(255.0f, float(s[3]) * 0.25f + 0.5f));
    }
    std::fill(sums_.begin(), sums_.end(), 0u);
}

void RowShrinker::Push(const uint8_t* row) {
    if (y_ >= dh_ || r_ >= sh_) return;
    if (half_) return PushHalf(row);
    // A source row falls in at most two destination rows: y_ and y_ + 1.
    Add(y_, row, r_, acc_);
    if (y_ + 1 < dh_) Add(y_ + 1, row, r_, next_);
    const Tap& ty = down_[size_t(y_)];
    // The next row's sums may already hold its share of this source row, so they are swapped in,
    // not cleared.
    if (r_ == ty.from + ty.count - 1) {
        Emit(y_, acc_);
        std::swap(acc_, next_);
        std::fill(next_.begin(), next_.end(), 0.0f);
        ++y_;
    }
    ++r_;
}

void DownscalePixels(const uint8_t* src, int sw, int sh, int spitch, uint8_t* dst, int dw, int dh, int dpitch) {
    RowShrinker shrink(sw, sh, dw, dh, dst, dpitch);
    for (int r = 0; r < sh; ++r) shrink.Push(src + size_t(r) * size_t(spitch));
}
