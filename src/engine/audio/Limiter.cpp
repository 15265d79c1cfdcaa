#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

Limiter::Limiter(int sampleRate) : release_(1 - std::exp(-1.0f / (kReleaseSeconds * float(sampleRate)))) {}

float Limiter::Shape(float a) {
    if (a <= kKnee) return a;
    const float room = kCeiling - kKnee;
    return kKnee + room * std::tanh((a - kKnee) / room);
}

void Limiter::Process(float* samples, int count) {
    for (int i = 0; i < count; ++i) {
        float x = samples[i] * kGain;
        float a = std::fabs(x);
        float target = a > kKnee ? Shape(a) / a : 1.0f;
        // Instant attack keeps every sample under the ceiling; the release
        // glides back so the gain does not flutter with the waveform.
        if (target < env_)
            env_ = target;
        else
            env_ += (target - env_) * release_;
        // The clamp only catches the last bit of float rounding.
        samples[i] = std::clamp(x * env_, -kCeiling, kCeiling);
    }
}
