#include "engine/render/gfx/BloomPass.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/GfxSdl.h"

namespace {
// dst += the glow between rows a and b (weight w of 256 on b), saturated.
// In 16-bit lanes: a * (256 - w) + b * w never passes 255 * 256. Built for
// AVX2 too where the compiler can (the same integer sums, twice as wide).
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddGlowRow(uint8_t* dst, const uint8_t* a, const uint8_t* b, unsigned w, int n) {
    const uint16_t wb = uint16_t(w), wa = uint16_t(256 - w);
    for (int i = 0; i < n; ++i) {
        uint16_t g = uint16_t(uint16_t(uint16_t(a[i]) * wa) + uint16_t(uint16_t(b[i]) * wb)) >> 8;
        uint16_t sum = uint16_t(dst[i] + g);
        dst[i] = uint8_t(sum > 255 ? 255 : sum);
    }
}

// One channel of a glow row widened to n frame columns: lo and hi hold the
// glow pixels each column lies between, weights and rests its weights on
// them; scaled by gain.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void WidenChannel(const float* __restrict lo, const float* __restrict hi, const float* __restrict weights,
                  const float* __restrict rests, float gain, int n, uint8_t* __restrict out) {
    for (int x = 0; x < n; ++x) {
        const float v = (lo[x] * rests[x] + hi[x] * weights[x]) * gain + 0.5f;
        out[x] = uint8_t(v < 255.0f ? v : 255.0f);
    }
}

// Three planes of n bytes to B, G, R, 0 pixels (in words, then as bytes).
void Interleave(const uint8_t* planes, int n, std::vector<uint32_t>& words, uint8_t* row) {
    const uint8_t *b = planes, *g = planes + n, *r = planes + 2 * n;
    words.resize(size_t(n));
    uint32_t* w = words.data();
    for (int x = 0; x < n; ++x) w[x] = uint32_t(b[x]) | uint32_t(g[x]) << 8 | uint32_t(r[x]) << 16;
    std::memcpy(row, w, size_t(n) * 4);
}

// The glow buffers keep their size whatever the target's.
constexpr int kSmallW = GfxDevice::kWidth / 8, kSmallH = GfxDevice::kHeight / 8;
constexpr int kTinyW = GfxDevice::kWidth / 24, kTinyH = GfxDevice::kHeight / 24;
}  // namespace

BloomPass::BloomPass(SDL_Renderer* r, bool software) : renderer_(r), software_(software) {
    small_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSmallW, kSmallH);
    tiny_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTinyW, kTinyH);
    for (SDL_Texture* t : {small_, tiny_})
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}

BloomPass::~BloomPass() {
    for (SDL_Texture* t : {small_, tiny_})
        if (t) SDL_DestroyTexture(t);
}

void BloomPass::Run(SDL_Texture* source, SDL_Texture* target, int w, int h, Color tint, float intensity,
                    const std::vector<PixelRect>& clip) {
    Make(source, w, h, nullptr);
    Add(target, w, h, tint, intensity, clip);
}

namespace {
constexpr int kSamples = 4;  // per glow pixel, across and down
constexpr int kSampleCols = kTinyW * kSamples, kSampleRows = kTinyH * kSamples;
}  // namespace

bool BloomPass::ReadSamples(int j, int from, int to) {
    const int x0 = xs_[size_t(from)], x1 = xs_[size_t(to - 1)] + 1;
    SDL_Rect r{x0, ys_[size_t(j)], x1 - x0, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, sampleRow_.data(), r.w * 4) != 0) return false;
    uint32_t* out = &samples_[size_t(j) * kSampleCols];
    for (int i = from; i < to; ++i) out[i] = sampleRow_[size_t(xs_[size_t(i)] - x0)];
    return true;
}

bool BloomPass::SampleInSoftware(SDL_Texture* source, int w, int h, const std::vector<PixelRect>* redrawn) {
    // SDL's software stretches of the whole frame (linear, then multiplied)
    // cost more than the rest of the frame; here each glow pixel averages a
    // grid of the frame's pixels in its cell, read back a row at a time, and
    // is squared (bright parts dominate), as the multiply did. The samples
    // are kept, so a frame redrawn in part is read again only there.
    SDL_SetRenderTarget(renderer_, source);
    if (!redrawn || samplesW_ != w || samplesH_ != h) {
        redrawn = nullptr;
        xs_.resize(size_t(kSampleCols)), ys_.resize(size_t(kSampleRows));
        for (int i = 0; i < kSampleCols; ++i) xs_[size_t(i)] = std::min(w - 1, int((i + 0.5f) * w / kSampleCols));
        for (int j = 0; j < kSampleRows; ++j) ys_[size_t(j)] = std::min(h - 1, int((j + 0.5f) * h / kSampleRows));
        samples_.resize(size_t(kSampleCols) * kSampleRows);
        sampleRow_.resize(size_t(w));
    }
    samplesW_ = samplesH_ = 0;  // until read in full
    for (int j = 0; j < kSampleRows; ++j) {
        if (!redrawn) {
            if (!ReadSamples(j, 0, kSampleCols)) return false;
            continue;
        }
        const int y = ys_[size_t(j)];
        for (const PixelRect& r : *redrawn) {
            if (y < r.y0 || y >= r.y1) continue;
            const int from = int(std::lower_bound(xs_.begin(), xs_.end(), r.x0) - xs_.begin());
            const int to = int(std::lower_bound(xs_.begin(), xs_.end(), r.x1) - xs_.begin());
            if (from < to && !ReadSamples(j, from, to)) return false;
        }
    }
    samplesW_ = w, samplesH_ = h;
    // Per glow pixel of a row: the sums of B and R in two 16-bit lanes (16
    // samples of at most 255 each fit), and of G.
    sums_.resize(size_t(kTinyW) * 2);
    tinyPixels_.resize(size_t(kTinyW) * kTinyH);
    for (int ty = 0; ty < kTinyH; ++ty) {
        std::fill(sums_.begin(), sums_.end(), 0u);
        for (int s = 0; s < kSamples; ++s) {
            const uint32_t* row = &samples_[size_t(ty * kSamples + s) * kSampleCols];
            for (int tx = 0; tx < kTinyW; ++tx, row += kSamples) {
                unsigned rb = 0, g = 0;
                for (int k = 0; k < kSamples; ++k) {
                    const uint32_t p = row[k];
                    rb += p & 0x00ff00ffu, g += p & 0x0000ff00u;
                }
                sums_[size_t(tx) * 2] += rb, sums_[size_t(tx) * 2 + 1] += g;
            }
        }
        for (int tx = 0; tx < kTinyW; ++tx) {
            uint32_t out = 0xff000000u;
            const unsigned rb = sums_[size_t(tx) * 2], g = sums_[size_t(tx) * 2 + 1] >> 8;
            const unsigned sum[3] = {rb & 0xffffu, g, rb >> 16};
            for (int c = 0; c < 3; ++c) {
                const unsigned v = sum[c] / (kSamples * kSamples);
                out |= uint32_t(v * v / 255) << (8 * c);
            }
            tinyPixels_[size_t(ty) * kTinyW + size_t(tx)] = out;
        }
    }
    // Kept in the texture too, for the fallback that blits it.
    SDL_UpdateTexture(tiny_, nullptr, tinyPixels_.data(), kTinyW * 4);
    return true;
}

bool BloomPass::Make(SDL_Texture* source, int w, int h, FrameDiff* changed, const std::vector<PixelRect>* redrawn) {
    if (software_) {
        haveTiny_ = SampleInSoftware(source, w, h, redrawn);
        if (!haveTiny_) previous_.clear();
        Compare(w, h, changed);
        return haveTiny_;
    }
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, small_);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, tiny_);
    SDL_SetTextureBlendMode(small_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, small_, nullptr, nullptr);
    SDL_SetTextureBlendMode(small_, SDL_BLENDMODE_MUL);
    SDL_RenderCopy(renderer_, small_, nullptr, nullptr);
    // Read back: the software renderer adds it in loops of our own, and a
    // frame drawn in part redraws where it changed.
    tinyPixels_.resize(size_t(kTinyW) * kTinyH);
    haveTiny_ = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, tinyPixels_.data(), kTinyW * 4) == 0;
    if (!haveTiny_) previous_.clear();
    Compare(w, h, changed);
    return haveTiny_;
}

void BloomPass::Compare(int w, int h, FrameDiff* changed) {
    if (changed) {
        if (!haveTiny_ || previous_.size() != tinyPixels_.size()) {
            changed->Add({0, 0, w, h});
        } else {
            // A glow pixel reaches the frame pixels of its own cell and of
            // its neighbours' (the glow is scaled up bilinearly).
            const float sx = float(w) / kTinyW, sy = float(h) / kTinyH;
            for (int ty = 0; ty < kTinyH; ++ty)
                for (int tx = 0; tx < kTinyW; ++tx)
                    if (tinyPixels_[size_t(ty) * kTinyW + tx] != previous_[size_t(ty) * kTinyW + tx])
                        changed->Add({int((tx - 1) * sx) - 2, int((ty - 1) * sy) - 2, int((tx + 2) * sx) + 3,
                                      int((ty + 2) * sy) + 3});
        }
    }
    if (haveTiny_) previous_ = tinyPixels_;
}

void BloomPass::Add(SDL_Texture* target, int w, int h, Color tint, float intensity, const std::vector<PixelRect>& clip) {
    if (software_ && haveTiny_ && AddInSoftware(target, w, h, tint, intensity, clip)) return;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(tiny_, SDL_BLENDMODE_ADD);
    gfx::ColorMod(tiny_, Color{tint.r * intensity, tint.g * intensity, tint.b * intensity, 1});
    if (clip.empty()) {
        SDL_RenderCopy(renderer_, tiny_, nullptr, nullptr);
        return;
    }
    for (const PixelRect& r : clip) {
        SDL_Rect c{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderSetClipRect(renderer_, &c);
        SDL_RenderCopy(renderer_, tiny_, nullptr, nullptr);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool BloomPass::AddInSoftware(SDL_Texture* target, int width, int height, Color tint, float intensity,
                              const std::vector<PixelRect>& clip) {
    // SDL's software blitter adds a scaled, colour-modulated texture one
    // pixel at a time through its generic path (~25 ms a frame at this size).
    // Here the glow read back is scaled bilinearly and added row by row in
    // loops the compiler vectorises, then written back: several times faster.
    constexpr int tw = kTinyW, th = kTinyH;
    // Frame pixels per glow pixel, across and down: a screen of another
    // shape than 9:16 stretches the glow buffer unevenly.
    const float scale = float(width) / float(tw), scaleY = float(height) / float(th);
    SDL_SetRenderTarget(renderer_, target);
    // Each glow row widened to the frame's width, tinted, as B, G, R, 0 bytes.
    const float gain[3] = {tint.b * intensity, tint.g * intensity, tint.r * intensity};
    wideRows_.resize(size_t(th) * width * 4);
    // Per glow row, the columns where it is not black: [litFrom, litTo).
    litFrom_.assign(size_t(th), width);
    litTo_.assign(size_t(th), 0);
    // Where each frame column samples the glow, made once per width.
    if (weights_.size() != size_t(width)) {
        weights_.resize(size_t(width)), rests_.resize(size_t(width));
        runs_.clear();
        for (int x = 0; x < width; ++x) {
            float u = Clamp((x + 0.5f) / scale - 0.5f, 0, float(tw - 1));
            int u0 = int(u);
            weights_[size_t(x)] = u - float(u0);
            rests_[size_t(x)] = 1 - weights_[size_t(x)];
            if (runs_.empty() || runs_.back().u0 != u0) runs_.push_back({u0, std::min(u0 + 1, tw - 1), x, x});
            runs_.back().x1 = x + 1;
        }
    }
    lo_.resize(size_t(width)), hi_.resize(size_t(width));
    channels_.resize(size_t(width) * 3);
    for (int ty = 0; ty < th; ++ty) {
        const uint8_t* src = reinterpret_cast<const uint8_t*>(&tinyPixels_[size_t(ty) * tw]);
        uint8_t* row = &wideRows_[size_t(ty) * width * 4];
        // A black glow row widens to black.
        bool black = true;
        for (int u = 0; u < tw && black; ++u) black = (src[u * 4] | src[u * 4 + 1] | src[u * 4 + 2]) == 0;
        if (black) {
            std::fill(row, row + size_t(width) * 4, uint8_t(0));
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            for (const ColumnRun& r : runs_) {
                std::fill(lo_.begin() + r.x0, lo_.begin() + r.x1, float(src[r.u0 * 4 + c]));
                std::fill(hi_.begin() + r.x0, hi_.begin() + r.x1, float(src[r.u1 * 4 + c]));
            }
            WidenChannel(lo_.data(), hi_.data(), weights_.data(), rests_.data(), gain[c], width,
                         &channels_[size_t(c) * width]);
        }
        Interleave(channels_.data(), width, words_, row);
        int from = 0, to = width;
        while (from < to && !(row[from * 4] | row[from * 4 + 1] | row[from * 4 + 2])) ++from;
        while (to > from && !(row[to * 4 - 4] | row[to * 4 - 3] | row[to * 4 - 2])) --to;
        if (from < to) litFrom_[size_t(ty)] = from, litTo_[size_t(ty)] = to;
    }
    auto glowRow = [&](int y) {
        float v = Clamp((y + 0.5f) / scaleY - 0.5f, 0, float(th - 1));
        return int(v);
    };
    const std::vector<PixelRect> whole{{0, 0, width, height}};
    bool wrote = false;
    // Each region in bands, so the copy stays small.
    constexpr int kBand = 64;
    const int wideBytes = width * 4;
    for (const PixelRect& area : clip.empty() ? whole : clip) {
        for (int top = area.y0; top < area.y1; top += kBand) {
            const int rows = std::min(kBand, area.y1 - top);
            // Where the glow is black the frame stays as it is: no copies.
            int x0 = area.x1, x1 = area.x0;
            for (int g = glowRow(top), last = std::min(glowRow(top + rows - 1) + 1, th - 1); g <= last; ++g) {
                x0 = std::min(x0, std::max(area.x0, litFrom_[size_t(g)]));
                x1 = std::max(x1, std::min(area.x1, litTo_[size_t(g)]));
            }
            if (x1 <= x0) continue;
            const int rowBytes = (x1 - x0) * 4;
            SDL_Rect r{x0, top, x1 - x0, rows};
            // This band of the frame read back (no copy of the whole frame
            // is kept: it would cost as much memory as the frame).
            band_.resize(size_t(kBand) * size_t(rowBytes));
            uint8_t* px = band_.data();
            const int pitch = rowBytes;
            // Once the frame has changed, a failure ends the glow there
            // rather than adding it twice through the fallback.
            if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, px, pitch) != 0) return wrote;
            for (int y = top; y < top + r.h; ++y) {
                float v = Clamp((y + 0.5f) / scaleY - 0.5f, 0, float(th - 1));
                int v0 = int(v), v1 = std::min(v0 + 1, th - 1);
                unsigned w = unsigned((v - float(v0)) * 256);
                const uint8_t* a = &wideRows_[size_t(v0) * wideBytes + size_t(x0) * 4];
                const uint8_t* b = &wideRows_[size_t(v1) * wideBytes + size_t(x0) * 4];
                AddGlowRow(px + size_t(y - top) * size_t(pitch), a, b, w, rowBytes);
            }
            if (SDL_UpdateTexture(target, &r, px, pitch) != 0) return wrote;
            wrote = true;
        }
    }
    return true;
}
