#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

#include <algorithm>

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

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Pivot-relative offset that keeps the insets exact for any pivot.
    SetAnchoredPosition({Lerp(left, -right, pivot.x), Lerp(bottom, -top, pivot.y)});
}

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? NodeRect(p) : Rect{0, 0, Screen::width(), Screen::height()};
}

Rect RectTransform::rect() const {
    const GameObject* g = gameObject();
    if (Canvas::Of(g) && Canvas::Of(g)->gameObject() == g) {
        Canvas* c = Canvas::Of(g);
        if (c->renderMode != CanvasRenderMode::WorldSpace) return c->canvasRect();
        return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    }
    Rect r;
    UiLocalAffine(g, ParentRect(), r);
    return r;
}

Rect NodeRect(const GameObject* g) {
    Canvas* c = Canvas::Of(g);
    if (c && c->gameObject() == g) return c->canvasRect();
    if (auto* rt = g->GetComponent<RectTransform>()) return rt->rect();
    return {0, 0, 0, 0};
}

Affine2 NodeToCanvas(const GameObject* g) {
    Canvas* c = Canvas::Of(g);
    if (!c || c->gameObject() == g || !g->parent()) return {};
    Rect r;
    return NodeToCanvas(g->parent()) * UiLocalAffine(g, NodeRect(g->parent()), r);
}

Affine2 RectTransform::LocalToCanvas() const { return NodeToCanvas(gameObject()); }

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = Canvas::Of(gameObject());
    return c ? c->CanvasToScreen() * LocalToCanvas() : LocalToCanvas();
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = LocalToScreen();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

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

bool RectTransform::ContainsScreenPoint(Vec2 p) const { return rect().Contains(LocalToScreen().Inverse().Apply(p)); }
