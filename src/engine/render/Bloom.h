#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Glow post-effect of the camera on the same object: the frame, blurred and
// multiplied by the tint, is added over itself, so bright parts glow in the
// tint's colour.
class Bloom : public Cloneable<Bloom> {
public:
    Color tint = Color::White();
    float intensity = 0.6f;  // 0: no glow
    float softTint = 0;      // how far the tint is eased toward white when drawn, 0..1
};
