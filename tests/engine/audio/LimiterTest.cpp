// The master bus: quiet mixes pass untouched, loud ones never pass the
// ceiling, and the gain comes back once the loud moment is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

// n sines of the given amplitude, each its own pitch, summed as a mixer would.
std::vector<float> Chord(int voices, float amp, float seconds) {
    std::vector<float> s(size_t(seconds * kRate), 0.f);
    for (int v = 0; v < voices; ++v)
        for (size_t i = 0; i < s.size(); ++i) s[i] += amp * std::sin(kTwoPi * (220.f + 97.f * v) * float(i) / kRate);
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}
}  // namespace

TEST(LimiterTest, QuietMixPassesUntouched) {
    std::vector<float> in = Chord(2, 0.3f, 0.5f);  // peaks near 0.6, under the knee
    std::vector<float> out = in;
    Limiter l(kRate);
    l.Process(out.data(), int(out.size()));
    for (size_t i = 0; i < in.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i] * Limiter::kGain) << i;
}

TEST(LimiterTest, NoOverlapPassesTheCeiling) {
    struct Case {
        int voices;
        float amp;
    };
    // One loud sound; the music under three effects; a pile of full-scale sounds; a constant.
    for (Case c : {Case{1, 1.0f}, Case{4, 0.8f}, Case{24, 1.0f}}) {
        SCOPED_TRACE(c.voices);
        std::vector<float> s = Chord(c.voices, c.amp, 0.5f);
        ASSERT_GT(Peak(s), Limiter::kCeiling);
        Limiter l(kRate);
        l.Process(s.data(), int(s.size()));
        EXPECT_LE(Peak(s), Limiter::kCeiling);
        EXPECT_GT(Peak(s), Limiter::kKnee) << "turned down to the ceiling, not far below it";
    }
    std::vector<float> dc(2000, 3.0f);
    Limiter l(kRate);
    l.Process(dc.data(), int(dc.size()));
    EXPECT_LE(Peak(dc), Limiter::kCeiling);
}

TEST(LimiterTest, GainRecoversAfterALoudMoment) {
    std::vector<float> loud = Chord(8, 0.9f, 0.3f);
    std::vector<float> quiet = Chord(1, 0.4f, 1.0f);
    std::vector<float> s = loud;
    s.insert(s.end(), quiet.begin(), quiet.end());
    Limiter l(kRate);
    l.Process(s.data(), int(s.size()));
    // Right after the burst the quiet part is still held down ...
    EXPECT_LT(Peak(s, loud.size(), loud.size() + kRate / 50), 0.4f * 0.9f);
    // ... and half a second later it is back to its own level.
    EXPECT_NEAR(Peak(s, loud.size() + kRate / 2), 0.4f, 0.01f);
    EXPECT_GT(l.gain(), 0.99f);
}

TEST(LimiterTest, KneeIsSmoothAndBelowTheCeiling) {
    EXPECT_FLOAT_EQ(Limiter::Shape(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Limiter::Shape(Limiter::kKnee), Limiter::kKnee);
    float prev = Limiter::Shape(Limiter::kKnee);
    for (float a = Limiter::kKnee + 0.01f; a < 20; a *= 1.1f) {
        float y = Limiter::Shape(a);
        EXPECT_GE(y, prev) << a;
        EXPECT_LE(y, Limiter::kCeiling) << a;
        prev = y;
    }
}
