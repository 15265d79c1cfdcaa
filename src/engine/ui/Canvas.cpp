/*
 * Maps canvas units to the screen, finds the canvas an object belongs to, and places a single UI
 * node in its parent's rect. RectTransform.cpp multiplies UiLocalAffine level by level up to the
 * canvas, then applies CanvasToScreen to reach logical pixels.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiWalk.h"

Camera* Canvas::camera() const { return worldCamera ? worldCamera : Camera::main(); }

Rect Canvas::canvasRect() const {
    if (renderMode != CanvasRenderMode::WorldSpace) return {0, 0, Screen::width(), Screen::height()};
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) return rt->rect();
    return {0, 0, 0, 0};
}

// The screen modes give the identity because their units already are logical pixels; a world-space
// canvas without a camera gets its world transform alone.
Affine2 Canvas::CanvasToScreen() const {
    if (renderMode != CanvasRenderMode::WorldSpace) return {};
    Camera* cam = camera();
    Affine2 world = TransformAffine(transform());
    return cam ? cam->WorldToScreenAffine() * world : world;
}

Canvas* Canvas::Of(const GameObject* obj) {
    Canvas* found = nullptr;
    // The walk goes on past the first hit, so the outermost canvas wins; IsRoot and DrawScene rely
    // on this to leave nested canvases out.
    for (const GameObject* g = obj; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::Update() { UiEvents::Run(*gameObject()->scene()); }

Affine2 UiLocalAffine(const GameObject* g, const Rect& p, Rect& rect) {
    const Transform& t = g->transform;
    Vec2 pos{t.localPosition.x, t.localPosition.y};
    if (auto* rt = g->GetComponent<RectTransform>()) {
        // With a parent from x -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the
        // width is 180, the reference point 0 and the rect starts at -90.
        Vec2 amin{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
        Vec2 amax{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
        Vec2 size = amax - amin + rt->sizeDelta;
        Vec2 ref{Lerp(amin.x, amax.x, rt->pivot.x), Lerp(amin.y, amax.y, rt->pivot.y)};
        pos += ref;
        rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    } else {
        rect = {0, 0, 0, 0};
    }
    float rot = t.localRotation.EulerZ();
    Affine2 m = Affine2::Translate(pos);
    if (std::fabs(rot) > 1e-4f) m = m * Affine2::Rotate(rot);
    // Scale applies first, then rotation, then the move; the rect's origin is the pivot, so both
    // turn about it.
    return m * Affine2::Scale({t.localScale.x, t.localScale.y});
}

namespace {
bool IsRoot(const Canvas* c) { return Canvas::Of(c->gameObject()) == c; }
}  // namespace

void UiRootCanvases(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.ForEachActive([&](Component* comp) {
        if (auto* c = ComponentCast<Canvas>(comp); c && IsRoot(c)) out.push_back(c);
    });
    auto key = [](const Canvas* c) {
        bool overlay = c->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        int layer = overlay ? 0 : SortingLayers::IndexOf(c->sortingLayerName);
        // false sorts before true, so overlays come last, and the stable sort keeps scene order
        // for equal keys.
        return std::tuple(overlay, layer, c->sortingOrder);
    };
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
}
