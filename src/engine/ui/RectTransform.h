#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

class Canvas;

// Layout of a UI node inside its parent's rect. The anchors are fractions of
// the parent's rect; the anchored position (the object's transform local
// position) puts the pivot relative to the anchors' reference point; the size
// is the anchors' span plus sizeDelta. Rotation and scale come from the
// object's transform and turn and scale about the pivot.
class RectTransform : public Cloneable<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    Vec2 localScale() const;
    void SetLocalScale(Vec2 s);
    // Anchors at one point, size w x h.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Stretches over the whole parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rect in this node's own space (origin at the pivot).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Node space -> canvas units, through all parents up to the canvas.
    Affine2 LocalToCanvas() const;
    // Node space -> logical screen pixels.
    Affine2 LocalToScreen() const;
    // Bounding rect on screen in logical pixels (origin bottom-left).
    Rect screenRect() const;
    Vec2 screenCenter() const { return screenRect().center(); }
    // Corners in logical screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vec2 out[4]) const;
    bool ContainsScreenPoint(Vec2 p) const;

    // Parent rect in the parent's own space (the canvas rect at the root).
    Rect ParentRect() const;
    // The nearest canvas on this object or its ancestors (Canvas::Of),
    // remembered until the hierarchy changes.
    Canvas* canvas() const;

private:
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasVersion_ = ~uint64_t(0);
};

// Node-space rect and affine of any object under a canvas, RectTransform or not
// (an object without one is a zero-size point at its local position).
Rect NodeRect(const GameObject* g);
Affine2 NodeToCanvas(const GameObject* g);
