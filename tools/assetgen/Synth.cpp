/*
 * Mixes tones and filtered noise into a mono float buffer, shapes the result and writes it as a
 * 16-bit WAV. Add and AddNoise multiply a source by an envelope sample by sample and mix it in
 * through Put, which wraps or drops positions outside the clip. The filters, echo, levelling and
 * fade work in place on the whole buffer, so they affect only what was added before them. Noise
 * seeds come from start times, which makes the output repeatable.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Synth {
namespace {
constexpr float kPi = 3.14159265358979f;

// Attack, decay and sustain up to hold, then release. The inner call passes a huge hold, so it
// never reaches the release and the recursion is one level deep. A zero attack or decay is skipped
// before its division.
float EnvAt(const Env& e, float t, float hold) {
    if (t < 0) return 0;
    float level;
    if (t < e.a)
        level = t / e.a;
    else if (t < e.a + e.d)
        level = 1 - (1 - e.s) * (t - e.a) / e.d;
    else
        level = e.s;
    if (t > hold) {
        float rt = (t - hold) / std::max(e.r, 1e-4f);
        if (rt >= 1) return 0;
        // The level reached at the hold point fades out.
        float atHold = EnvAt(e, hold, 1e9f);
        // Squared, so a quarter of the level is left halfway through the release.
        return atHold * (1 - rt) * (1 - rt);
    }
    return level;
}

// Band-limited step correction (PolyBLEP): without it the square and saw
// alias into harsh inharmonic buzz at this low sample rate.
float Blep(float t, float dt) {
    // t is the phase from 0 to 1 and dt the phase step per sample, so only samples within one step
    // of the jump are corrected.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Osc(Shape shape, float phase, float dt, float duty, uint32_t& rng) {
    float p = phase - std::floor(phase);
    switch (shape) {
        case Shape::Sine: return std::sin(2 * kPi * p);
        case Shape::Triangle: return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        case Shape::Square: {
            // q reaches 0 where p reaches duty, which places the second correction on the falling
            // edge.
            float q = p + 1 - duty;
            q -= std::floor(q);
            return (p < duty ? 1.f : -1.f) + Blep(p, dt) - Blep(q, dt);
        }
        case Shape::Saw: return 2 * p - 1 - Blep(p, dt);
        case Shape::Noise: return Noise(rng);
    }
    return 0;
}
}  // namespace

float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// A xorshift step scaled to about -1..1. The state must not be zero: it would stay zero and return
// -1 for ever.
float Noise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
}

Buffer::Buffer(float seconds, bool wrap) : s_(size_t(std::lround(seconds * kRate)), 0.f), wrap_(wrap) {}

void Buffer::Put(long i, float v) {
    long n = long(s_.size());
    if (wrap_) {
        i %= n;
        // The remainder keeps the sign of i: -3 in a buffer of 10 becomes 7.
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s_[size_t(i)] += v;
}

void Buffer::Add(const Tone& tone, float t) {
    const float total = tone.dur + tone.env.r;
    const long n = long(total * kRate);
    const long start = long(std::lround(t * kRate));
    double phase = 0;
    uint32_t rng = 0x9e3779b9u ^ uint32_t(start * 2654435761u);
    if (rng == 0) rng = 1;
    const float ratio = tone.f1 / tone.f0;
    for (long i = 0; i < n; ++i) {
        float tt = float(i) / kRate;
        float k = std::min(tt / std::max(tone.dur, 1e-4f), 1.0f);
        // An exponential glide, even to the ear: 300 to 1200 Hz passes 600 halfway.
        float f = tone.f0 * std::pow(ratio, k);
        if (tone.vibrato > 0) f *= std::pow(2.0f, tone.vibrato * std::sin(2 * kPi * tone.vibratoRate * tt) / 12.0f);
        // Summing the steps keeps the wave continuous while the pitch moves; frequency times time
        // would not.
        phase += f / kRate;
        float v = Osc(tone.shape, float(phase), std::min(f / kRate, 0.5f), tone.duty, rng) * EnvAt(tone.env, tt, tone.dur) * tone.amp;
        Put(start + i, v);
    }
}

void Buffer::AddNoise(float t, float dur, float amp, float c0, float c1, Env env) {
    const long n = long((dur + env.r) * kRate);
    const long start = long(std::lround(t * kRate));
    uint32_t rng = 0x1234567u ^ uint32_t(start * 2246822519u);
    if (rng == 0) rng = 1;
    float y = 0;
    for (long i = 0; i < n; ++i) {
        float tt = float(i) / kRate;
        float k = std::min(tt / std::max(dur, 1e-4f), 1.0f);
        float c = c0 * std::pow(c1 / c0, k);
        float alpha = 1 - std::exp(-2 * kPi * c / kRate);
        y += alpha * (Noise(rng) - y);
        // Makes up for the energy a low cutoff removes: the gain is 2.5 at 300 Hz and about 0.61
        // at 9000.
        Put(start + i, y * amp * EnvAt(env, tt, dur) * (1.0f + 2000.0f / (c + 200.0f)) * 0.5f);
    }
}

void Buffer::LowPass(float cutoff) {
    float alpha = 1 - std::exp(-2 * kPi * cutoff / kRate);
    // A loop starts from its last sample, as if already playing; a one-shot starts from silence.
    float y = wrap_ && !s_.empty() ? s_.back() : 0;
    for (float& x : s_) x = y += alpha * (x - y);
}

void Buffer::HighPass(float cutoff) {
    float alpha = 1 - std::exp(-2 * kPi * cutoff / kRate);
    float low = 0;
    for (float& x : s_) {
        low += alpha * (x - low);
        x -= low;
    }
}

void Buffer::Echo(float delay, float feedback, float mix) {
    const size_t d = size_t(delay * kRate);
    if (d == 0 || d >= s_.size()) return;
    std::vector<float> wet(s_.size(), 0.f);
    // Two passes over a wrapping buffer so the echo of the end reaches the start.
    int passes = wrap_ ? 2 : 1;
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < s_.size(); ++i) {
            size_t j = i >= d ? i - d : (wrap_ ? i + s_.size() - d : size_t(-1));
            if (j == size_t(-1)) continue;
            // Feeding wet back in makes the repeats: with feedback 0.35 they come at 0.35, then
            // 0.1225. It must stay below 1 for them to die away.
            wet[i] = (s_[j] + wet[j]) * feedback;
        }
    for (size_t i = 0; i < s_.size(); ++i) s_[i] += wet[i] * mix;
}

void Buffer::Normalise(float peak) {
    float m = 0;
    for (float x : s_) m = std::max(m, std::fabs(x));
    // A silent buffer stays as it is, avoiding a division by zero.
    if (m <= 0) return;
    for (float& x : s_) x *= peak / m;
}

void Buffer::SoftClip() {
    for (float& x : s_) x = std::tanh(x * 1.1f) / std::tanh(1.1f);
}

void Buffer::RemoveDC() {
    if (s_.empty()) return;
    const float alpha = 1 - std::exp(-2 * kPi * 20.0f / kRate);
    float low = 0;
    // A loop's filter starts as its end leaves it, so the seam stays smooth.
    if (wrap_)
        for (float x : s_) low += alpha * (x - low);
    for (float& x : s_) {
        low += alpha * (x - low);
        x -= low;
    }
    double sum = 0;
    for (float x : s_) sum += x;
    const double mean = sum / double(s_.size());
    const double n = double(s_.size());
    for (size_t i = 0; i < s_.size(); ++i) {
        // sin^2 averages 1/2 over the clip: twice the mean under it removes the mean.
        double w = wrap_ ? 1.0 : 2 * std::pow(std::sin(3.14159265358979 * (double(i) + 0.5) / n), 2);
        // In a one-shot the correction shrinks to almost nothing at both ends, so it adds no step
        // there.
        s_[i] -= float(mean * w);
    }
}

void Buffer::FadeOut(float seconds) {
    size_t n = std::min(s_.size(), size_t(seconds * kRate));
    for (size_t i = 0; i < n; ++i) s_[s_.size() - 1 - i] *= float(i) / float(n);
}

bool Buffer::WriteWav(const std::string& path) const {
    // At the game mixer's own rate and channel count: loading needs no conversion.
    const std::vector<float>& samples = s_;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    // Clamping before scaling keeps the value within 16 bits, with full scale at 32000.
    for (float x : samples) u16(uint16_t(int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32000))));
    return std::fclose(f) == 0;
}
}  // namespace Synth
