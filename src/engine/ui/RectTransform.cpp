/*
 * Turns anchors, pivot and sizeDelta into rects and maps for a node. Resolve does the work: it
 * recurses up to the canvas, then lays out each level in its parent's rect on the way back. The
 * public queries differ only in which part of that result they use and whether they add the
 * canvas's map to the screen. Results aren't stored; only the canvas lookup is.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiWalk.h"

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition.xy(); }
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3& lp = transform().localPosition;
    lp = {p.x, p.y, lp.z};
}
Vec2 RectTransform::localScale() const { return transform().localScale.xy(); }
void RectTransform::SetLocalScale(Vec2 s) {
    Vec3& ls = transform().localScale;
    ls = {s.x, s.y, ls.z};
}

// With left 10, right 30 and pivot 0.5 in a parent 100 wide, the width is 60 and the offset -10,
// so the node spans 10 to 70.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Pivot-relative offset that keeps the insets exact for any pivot.
    SetAnchoredPosition({Lerp(left, -right, pivot.x), Lerp(bottom, -top, pivot.y)});
}

Canvas* RectTransform::canvas() const {
    uint64_t v = GameObject::hierarchyVersion();
    // The field starts at the largest uint64_t value so that the first call looks the canvas up.
    if (canvasVersion_ != v) {
        canvas_ = Canvas::Of(gameObject());
        canvasVersion_ = v;
    }
    return canvas_;
}

namespace {
Canvas* CanvasOf(const GameObject* g) {
    auto* rt = g->GetComponent<RectTransform>();
    return rt ? rt->canvas() : Canvas::Of(g);
}

struct Resolved {
    Rect rect;
    Affine2 toCanvas;
};

// g's rect and node-to-canvas map in one walk up to the canvas c (g's own,
// Canvas::Of(g)); each level is laid out once, in the parent's rect.
Resolved Resolve(const GameObject* g, const Canvas* c) {
    // The recursion ends here with the identity, as the canvas's own space is canvas units.
    if (c && c->gameObject() == g) return {c->canvasRect(), {}};
    const GameObject* p = g->parent();
    Resolved up = p ? Resolve(p, c) : Resolved{{0, 0, Screen::width(), Screen::height()}, {}};
    Resolved out;
    Affine2 local = UiLocalAffine(g, up.rect, out.rect);
    // Without a canvas the map stays the identity, though the rect is still laid out against the
    // screen.
    if (c && p) out.toCanvas = up.toCanvas * local;
    return out;
}
}  // namespace

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? NodeRect(p) : Rect{0, 0, Screen::width(), Screen::height()};
}

Rect RectTransform::rect() const {
    const GameObject* g = gameObject();
    Canvas* c = canvas();
    // A world-space canvas must answer from its own pivot and size: canvasRect calls rect() for
    // that mode, so going through it or Resolve would recurse without end.
    if (c && c->gameObject() == g) {
        if (c->renderMode != CanvasRenderMode::WorldSpace) return c->canvasRect();
        return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    }
    return Resolve(g, c).rect;
}

Rect NodeRect(const GameObject* g) { return Resolve(g, CanvasOf(g)).rect; }

Affine2 NodeToCanvas(const GameObject* g) { return Resolve(g, CanvasOf(g)).toCanvas; }

Affine2 RectTransform::LocalToCanvas() const { return Resolve(gameObject(), canvas()).toCanvas; }

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Affine2 m = Resolve(gameObject(), c).toCanvas;
    return c ? c->CanvasToScreen() * m : m;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Canvas* c = canvas();
    // One Resolve supplies both rect and map, which saves a second walk up the parents.
    Resolved n = Resolve(gameObject(), c);
    Rect r = n.rect;
    Affine2 m = c ? c->CanvasToScreen() * n.toCanvas : n.toCanvas;
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

// For a rotated node this box is larger than the node itself, so hit tests use
// ContainsScreenPoint.
Rect RectTransform::screenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 q : c) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Takes the point back into node space, where the rect is axis-aligned, so rotation and scale are
// respected.
bool RectTransform::ContainsScreenPoint(Vec2 p) const { return rect().Contains(LocalToScreen().Inverse().Apply(p)); }
