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
    bool flipX = false, flipY = false;

    Bounds bounds() const override;
    void Draw(GfxDevice&, const Camera&) override;

    // Engine side: the overlay effect on this object, if any (BlendOverlay sets it).
    BlendOverlay* overlay = nullptr;
    void RemapRefs(RefRemap& map) override { map(overlay); }
};
