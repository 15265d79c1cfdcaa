#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace {
int g_pw = 1080, g_ph = 1920;
Vec2 g_logical{Screen::kDesignWidth, Screen::kDesignHeight};
float g_safeTop = 0;
uint64_t g_generation = 1;
}  // namespace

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

void Screen::SetPixels(int w, int h) {
    if (w <= 0 || h <= 0) {
        w = int(kDesignWidth);
        h = int(kDesignHeight);
    }
    if (w == g_pw && h == g_ph) return;
    g_pw = w;
    g_ph = h;
    g_logical = LogicalFor(w, h);
    ++g_generation;
}

int Screen::pixelWidth() { return g_pw; }
int Screen::pixelHeight() { return g_ph; }
Screen::PixelRect Screen::gameArea() { return GameAreaFor(g_pw, g_ph); }
float Screen::width() { return g_logical.x; }
float Screen::height() { return g_logical.y; }

void Screen::SetSafeTop(float logicalPixels) {
    logicalPixels = std::max(0.0f, logicalPixels);
    if (logicalPixels == g_safeTop) return;
    g_safeTop = logicalPixels;
    ++g_generation;
}
float Screen::safeTop() { return g_safeTop; }
uint64_t Screen::generation() { return g_generation; }

void Screen::Reset() {
    SetPixels(0, 0);
    SetSafeTop(0);
}
