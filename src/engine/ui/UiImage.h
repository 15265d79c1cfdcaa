#pragma once
#include "engine/render/AnimatedPicture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

// A sprite (or, without one, a solid colour) filling its RectTransform.
// type Filled shows only fillAmount of it: horizontally, vertically or as a
// radial sweep.
class UiImage : public Cloneable<UiImage, UiGraphic>, public AnimatedPicture {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Covers the rect keeping the picture's aspect (a full-screen backdrop on
    // any screen shape): bottom edges aligned, centred across; what overflows
    // is drawn outside the rect (off screen for a backdrop).
    bool coverAspect = false;

    void SetNativeSize();  // size of the sprite in pixels
    void ShowFrame(const SpritePtr& frame) override { sprite = frame; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    void DrawUi(GfxDevice&, const Affine2& toScreen, const Rect& rect, float alpha) override;
};
