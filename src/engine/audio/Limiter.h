#pragma once

// The master bus: a fixed gain, then a peak limiter with a soft knee, so that
// however many sounds overlap the mix never passes the ceiling. Below the
// knee a sample passes untouched; above it the gain falls at once to what
// keeps the sample under the ceiling and recovers over the release time, so
// a loud moment is turned down as a whole instead of being clipped.
class Limiter {
public:
    static constexpr float kGain = 1.0f;      // the clips are mastered to sit together
    static constexpr float kKnee = 0.708f;    // -3 dBFS
    static constexpr float kCeiling = 0.891f; // -1 dBFS
    static constexpr float kReleaseSeconds = 0.12f;

    explicit Limiter(int sampleRate);
    // Processes mono float samples in place.
    void Process(float* samples, int count);
    float gain() const { return env_; }  // the gain reduction now, 0..1

    // The knee's level for an input level a >= 0: a below the knee, then a
    // smooth bend up to the ceiling, which it never passes.
    static float Shape(float a);

private:
    float release_;
    float env_ = 1;
};
