#pragma once
#include <cstdint>

#include "engine/core/Math.h"

// The screen's shape and the logical pixels everything is laid out in.
// The design size is 1080 x 1920 (9:16). A screen of another shape scales
// the way engines' canvas scalers do: one 9:16 or taller is matched to its
// width (1080 logical pixels wide, the height grows), a wider one (a 4:3
// tablet) to its height (1920 high, the width grows). The game is portrait:
// a screen wider than 3:4 (a desktop window, a landscape tablet) keeps a 3:4
// game area, 1440 x 1920 logical pixels, centred in it; the platform fills
// the sides. Canvases, cameras, the pointer and scripts all use these
// logical pixels, origin bottom-left.
//
// Screen's calls read and set the running app's ScreenMetrics (each App owns
// one, see AppInstance); its rules for a given size are plain functions.
class Screen {
public:
    static constexpr float kDesignWidth = 1080, kDesignHeight = 1920;
    // The widest game area, width : height.
    static constexpr int kWidestW = 3, kWidestH = 4;

    // The screen's (or window's) size in device pixels; 0 or less: the design size.
    static void SetPixels(int w, int h);
    static int pixelWidth();
    static int pixelHeight();
    // The game area in device pixels (x from the left, y from the top): the
    // whole screen up to 3:4, a centred 3:4 column on a wider one.
    struct PixelRect {
        int x, y, w, h;
    };
    static PixelRect gameArea();
    static PixelRect GameAreaFor(int w, int h);
    // Logical size (canvas units).
    static float width();
    static float height();
    static Vec2 size() { return {width(), height()}; }
    // Logical size for a screen of w x h pixels (the rule above).
    static Vec2 LogicalFor(int w, int h);

    // Rows at the top the system draws over (a notch, a status bar), in
    // logical pixels; 0 on desktop.
    static void SetSafeTop(float logicalPixels);
    static float safeTop();

    // Goes up whenever the size or the inset changes: layouts and cameras
    // compare it to re-fit.
    static uint64_t generation();
    // Back to the design size with no inset.
    static void Reset();
};

// One app's screen: its size in device pixels, the logical size that follows
// from it, the top inset, and a generation that goes up with every change.
class ScreenMetrics {
public:
    void SetPixels(int w, int h);
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }
    Screen::PixelRect gameArea() const { return Screen::GameAreaFor(pw_, ph_); }
    Vec2 logical() const { return logical_; }
    void SetSafeTop(float logicalPixels);
    float safeTop() const { return safeTop_; }
    uint64_t generation() const { return generation_; }

private:
    int pw_ = int(Screen::kDesignWidth), ph_ = int(Screen::kDesignHeight);
    Vec2 logical_{Screen::kDesignWidth, Screen::kDesignHeight};
    float safeTop_ = 0;
    uint64_t generation_ = 1;
};
