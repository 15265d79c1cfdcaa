#pragma once
#include "engine/core/Math.h"

// Colour rules shared by the decoration cycling and the bloom tint.
namespace colour {

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kYellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kCyan{0, 1, 1, 1};

// Equal when the squared component differences sum below 1e-10.
inline bool Same(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// c moved toward t by f (clamped to 0..1), component by component.
inline Color Toward(Color c, Color t, float f) { return Color::Lerp(c, t, Clamp(f, 0, 1)); }

// The phase that follows `phase`; false for a colour outside the cycle.
inline bool NextPhase(Color phase, Color& next) {
    struct Step { Color from, to; };
    static constexpr Step kCycle[] = {{kWhite, kGreen}, {kGreen, kYellow}, {kYellow, kRed},
                                      {kRed, kBlue},     {kBlue, kCyan},    {kCyan, kWhite}};
    for (const Step& s : kCycle)
        if (Same(phase, s.from)) {
            next = s.to;
            return true;
        }
    return false;
}

// The bloom tint aimed at for a tint index; false for an index without one.
inline bool BloomTarget(int colorIndex, Color& target) {
    switch (colorIndex) {
        case 1: target = kBlue; return true;
        case 2: target = kGreen; return true;
        case 3: target = kRed; return true;
        case 4: target = kWhite; return true;
        default: return false;
    }
}

}  // namespace colour
