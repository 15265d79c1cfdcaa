/*
 * Keeps a small set of target regions that need redrawing: a rectangle is clipped to the size
 * given to Reset, then merged until the set is spaced out and within its cap.
 */
#include "engine/render/gfx/FrameDiff.h"

#include <algorithm>

// An empty side is skipped; otherwise a default rectangle at 0,0, such as the accumulator in
// Merge, would drag the union to the origin.
PixelRect PixelRect::Union(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Clipped(int w, int h) const {
    return {std::max(0, x0), std::max(0, y0), std::min(w, x1), std::min(h, y1)};
}

void FrameDiff::Reset(int w, int h) {
    w_ = w, h_ = h;
    rects_.clear();
}

void FrameDiff::Add(PixelRect r) {
    // A rectangle outside the target comes out inverted, which empty() catches.
    r = r.Clipped(w_, h_);
    if (r.empty()) return;
    rects_.push_back(r);
    Merge();
}

bool FrameDiff::Cover(const PixelRect& r) {
    PixelRect c = r.Clipped(w_, h_);
    if (c.empty()) return false;
    bool meets = false;
    for (const PixelRect& d : rects_) {
        if (d.Contains(c)) return false;
        meets = meets || d.Meets(c);
    }
    if (!meets) return false;
    Add(c);
    return true;
}

// Merge leaves no two rectangles overlapping, so no pixel counts twice.
long long FrameDiff::area() const {
    long long a = 0;
    for (const PixelRect& r : rects_) a += r.area();
    return a;
}

void FrameDiff::Merge() {
    // Until no two lie within kNear of each other; then, over the cap, one.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size() && !merged; ++j) {
                PixelRect a = rects_[i], b = rects_[j];
                // Meets is strict: with a ending at x 100, a b starting at 107 merges, at 108 not.
                PixelRect grown{a.x0 - kNear, a.y0 - kNear, a.x1 + kNear, a.y1 + kNear};
                if (!grown.Meets(b)) continue;
                rects_[i] = a.Union(b);
                rects_.erase(rects_.begin() + std::ptrdiff_t(j));
                // The union may now reach others, so the scan starts over.
                merged = true;
            }
    }
    if (rects_.size() > kMaxRects) {
        PixelRect all;
        for (const PixelRect& r : rects_) all = all.Union(r);
        rects_.assign(1, all);
    }
}
