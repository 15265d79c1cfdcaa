#pragma once
// Engine side: the walk over a canvas's tree shared by drawing, raycasts and
// queries, so all three agree on where a node is.
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"

// Map from g's node space to its parent's node space, given the parent's
// rect; rect receives g's own rect.
Affine2 UiLocalAffine(const GameObject* g, const Rect& parentRect, Rect& rect);

// Visits the active nodes under a root canvas in drawing order with their
// node-to-screen map, rect, inherited alpha and raycast blocking.
struct UiVisit {
    GameObject* obj;
    Affine2 toScreen;
    Rect rect;
    float alpha;
    bool blocks;
};
template <class F>
void UiWalkNode(GameObject* g, const Affine2& toScreen, const Rect& rect, float alpha, bool blocks, F& f) {
    if (auto* cg = g->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        alpha *= cg->alpha;
        blocks = blocks && cg->blocksRaycasts;
    }
    f(UiVisit{g, toScreen, rect, alpha, blocks});
    for (size_t i = 0; i < g->childCount(); ++i) {
        GameObject* ch = g->GetChild(i);
        if (!ch->activeInHierarchy() || !ch->IsAlive()) continue;
        Rect cr;
        Affine2 la = UiLocalAffine(ch, rect, cr);
        UiWalkNode(ch, toScreen * la, cr, alpha, blocks, f);
    }
}
template <class F>
void UiWalk(Canvas& c, F&& f) {
    UiWalkNode(c.gameObject(), c.CanvasToScreen(), c.canvasRect(), 1.0f, true, f);
}

// Root canvases (no canvas above them) that are enabled on active objects:
// camera and world canvases first in their sorting order, then overlays by
// sortingOrder; i.e. bottom to top.
class Scene;
void UiRootCanvases(Scene& scene, std::vector<Canvas*>& out);
