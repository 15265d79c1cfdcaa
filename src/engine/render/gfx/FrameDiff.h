#pragma once
#include <cstddef>
#include <vector>

// A rectangle of target pixels, x0/y0 inclusive, x1/y1 exclusive (SDL's
// pixels, y down); empty when x1 <= x0 or y1 <= y0.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool Meets(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Clipped(int w, int h) const;
    bool operator==(const PixelRect&) const = default;
};

// The regions of a frame that changed: a few rectangles, merged where they
// overlap or lie close, so a redraw clipped to them stays cheap.
class FrameDiff {
public:
    // A target of w x h pixels.
    void Reset(int w, int h);
    void Add(PixelRect r);
    // Grows the regions to hold all of r where they meet it (a draw that
    // cannot be cut by a clip); true when they grew.
    bool Cover(const PixelRect& r);
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    long long area() const;
    // Past this share of the target a full redraw is cheaper.
    bool TooBig() const { return area() * 10 > (long long)w_ * h_ * 6; }

private:
    void Merge();
    // More rectangles than this are merged into their union.
    static constexpr size_t kMaxRects = 12;
    // Rectangles this close (pixels) are merged.
    static constexpr int kNear = 8;
    int w_ = 0, h_ = 0;
    std::vector<PixelRect> rects_;
};
