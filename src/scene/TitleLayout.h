#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class RectTransform;

// Places the title screen's words on its picture, whatever the screen's
// shape: the picture covers the screen from its bottom edge, so on wider or
// taller screens its skyline stands higher. The tagline and the hint sit just
// above the skyline, the logo above them (where it stays unless they would
// reach it). Re-fits when the screen changes.
class TitleLayout : public Cloneable<TitleLayout> {
public:
    RectTransform* hint = nullptr;     // centre-anchored
    RectTransform* tagline = nullptr;  // centre-anchored
    RectTransform* logo = nullptr;     // top-anchored

    // Heights in the picture's own pixels above its bottom edge (it is
    // 1080 x 1920): the skyline with the bunting, and where the logo's
    // centre sits below the screen's top edge.
    static constexpr float kSkyline = 720, kTaglineAbove = 75, kHintAbove = 105, kLogoBelowTop = 600;

    void Update() override;

private:
    uint64_t fitted_ = 0;
};
