#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SpriteRenderer;

// Puts an overlay colour on the sprite of the SpriteRenderer on the same
// object: dark parts take the colour's shade, bright parts stay bright.
class BlendOverlay : public Cloneable<BlendOverlay> {
public:
    Color overlayColor = Color::White();
    float strength = 1;  // 0 leaves the sprite unchanged

    void OnEnable() override;
    void OnDisable() override;
};
