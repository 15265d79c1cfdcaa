#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GfxDevice;
struct Affine2;
struct Rect;

// Something drawn on a canvas. raycastTarget: it catches the pointer
// (and so hides what lies under it from clicks).
class UiGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Engine side: draws the node's rect (node space) with the node-to-screen
    // map and the alpha inherited from canvas groups.
    virtual void DrawUi(GfxDevice&, const Affine2& toScreen, const Rect& rect, float alpha) = 0;
    // Colour multiplied in by a Selectable's press or disabled tint.
    Color tint = Color::White();
};
