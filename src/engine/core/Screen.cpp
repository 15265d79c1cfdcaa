/*
 * Turns a pixel size into a game area and a logical size, and keeps the running app's current
 * values. Static Screen calls forward to that app's ScreenMetrics, which recomputes the logical
 * size when the pixels change and raises a generation for layouts to compare.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppInstance.h"

namespace {
ScreenMetrics& Current() { return AppInstance<ScreenMetrics>::Get(); }
}  // namespace

// Shapes are compared by cross-multiplying in 64 bits, so there is no rounding or int overflow.
// 1920 x 1080 gives 7680 > 3240, so the column is 1080 * 3 / 4 = 810 wide at x = 555.
Screen::PixelRect Screen::GameAreaFor(int w, int h) {
    if (int64_t(w) * kWidestH <= int64_t(h) * kWidestW) return {0, 0, w, h};
    int aw = std::max(1, int(int64_t(h) * kWidestW / kWidestH));
    return {(w - aw) / 2, 0, aw, h};
}

Vec2 Screen::LogicalFor(int w, int h) {
    if (w <= 0 || h <= 0) return {kDesignWidth, kDesignHeight};
    if (GameAreaFor(w, h).w < w) return {kDesignHeight * kWidestW / kWidestH, kDesignHeight};
    // Taller than (or exactly) 9:16 keeps the width, wider keeps the height.
    if (int64_t(w) * int64_t(kDesignHeight) <= int64_t(h) * int64_t(kDesignWidth))
        return {kDesignWidth, kDesignWidth * float(h) / float(w)};
    return {kDesignHeight * float(w) / float(h), kDesignHeight};
}

void ScreenMetrics::SetPixels(int w, int h) {
    if (w <= 0 || h <= 0) {
        w = int(Screen::kDesignWidth);
        h = int(Screen::kDesignHeight);
    }
    // An unchanged size must not raise the generation, or layouts would re-fit for nothing.
    if (w == pw_ && h == ph_) return;
    pw_ = w;
    ph_ = h;
    logical_ = Screen::LogicalFor(w, h);
    ++generation_;
}

void ScreenMetrics::SetSafeTop(float logicalPixels) {
    logicalPixels = std::max(0.0f, logicalPixels);
    if (logicalPixels == safeTop_) return;
    safeTop_ = logicalPixels;
    ++generation_;
}

void Screen::SetPixels(int w, int h) { Current().SetPixels(w, h); }
int Screen::pixelWidth() { return Current().pixelWidth(); }
int Screen::pixelHeight() { return Current().pixelHeight(); }
Screen::PixelRect Screen::gameArea() { return Current().gameArea(); }
float Screen::width() { return Current().logical().x; }
float Screen::height() { return Current().logical().y; }
void Screen::SetSafeTop(float logicalPixels) { Current().SetSafeTop(logicalPixels); }
float Screen::safeTop() { return Current().safeTop(); }
uint64_t Screen::generation() { return Current().generation(); }

void Screen::Reset() {
    // Zero selects the design size. The generation keeps counting, so a reset that changes
    // something is still noticed.
    SetPixels(0, 0);
    SetSafeTop(0);
}
