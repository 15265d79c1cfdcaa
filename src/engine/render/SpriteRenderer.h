#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include "engine/render/BlendOverlay.h"

// Draws a sprite at its object's position, rotation and scale. A negative
// scale mirrors the sprite, as do flipX and flipY.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpritePtr sprite;
    Color color = Color::White();
    // How far color (and the overlay's colour) is eased toward white when
    // drawn, 0..1: keeps animated tints soft whatever values they pass.
    float softTint = 0;
    bool flipX = false, flipY = false;

    // The colour the sprite is drawn with.
    Color drawnColor() const { return color.Softened(softTint); }
    // The overlay colour it is drawn with (white without an active overlay).
    Color drawnOverlay() const;

    Bounds bounds() const override;
    void Draw(GfxDevice&, const Camera&) override;

    // Engine side: the overlay effect on this object, if any (BlendOverlay sets it).
    BlendOverlay* overlay = nullptr;
    void RemapRefs(RefRemap& map) override { map(overlay); }
};
