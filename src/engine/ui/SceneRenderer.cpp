/*
 * Draws one frame of a scene in a fixed order of passes. A single scan of the active components
 * queues renderers and non-overlay canvases in one list and overlay canvases in another. The first
 * list is sorted and drawn back to front, then bloom is applied, then come the overlays, OnGUI and
 * the engine systems' own rendering. Everything must fall between BeginFrame and EndFrame.
 */
#include <algorithm>
#include <vector>

#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiWalk.h"

namespace {
// One entry of the sorted pass. Exactly one of renderer and canvas is set, and the draw loop tests
// renderer to tell them apart.
struct Item {
    int layer, order;
    float depth;
    size_t seq;
    Renderer* renderer;
    Canvas* canvas;
};

void DrawCanvas(GfxDevice& dev, Canvas& c) {
    if (c.renderMode == CanvasRenderMode::WorldSpace && !c.camera()) return;
    UiWalk(c, [&](const UiVisit& v) {
        if (v.alpha <= 0) return;
        for (auto& comp : v.obj->components())
            if (auto* g = ComponentCast<UiGraphic>(comp.get()); g && comp->IsAlive() && g->enabled())
                g->DrawUi(dev, v.toScreen, v.rect, v.alpha);
    });
}
}  // namespace

void DrawScene(Scene& scene, GfxDevice& dev) {
    // Reused between frames: steady frames allocate nothing here.
    static std::vector<Item> items;
    static std::vector<Canvas*> overlays;
    items.clear();
    overlays.clear();
    Camera* cam = Camera::main();
    dev.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    size_t seq = 0;
    scene.ForEachActive([&](Component* comp) {
        if (auto* r = ComponentCast<Renderer>(comp)) {
            items.push_back({r->sortingLayerIndex(), r->sortingOrder, r->sortDepth(), seq++, r, nullptr});
        } else if (auto* c = ComponentCast<Canvas>(comp); c && Canvas::Of(c->gameObject()) == c) {
            if (c->renderMode == CanvasRenderMode::ScreenSpaceOverlay)
                overlays.push_back(c);
            else
                items.push_back({SortingLayers::IndexOf(c->sortingLayerName), c->sortingOrder, c->transform().position().z,
                                 seq++, nullptr, c});
        }
    });
    // Layer outranks order, and order outranks depth: layer 0 with order 5 draws before layer 1
    // with order 0. The unique seq settles full ties in scan order, so the unstable sort cannot
    // make equal items flicker between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.seq < b.seq;
    });
    for (const Item& it : items) {
        if (it.renderer) {
            // Without a main camera renderers are skipped, but overlays and OnGUI still draw over
            // the black clear.
            if (cam) it.renderer->Draw(dev, *cam);
        } else {
            DrawCanvas(dev, *it.canvas);
        }
    }
    // Bloom works on what is drawn so far, so it must stay ahead of the overlays to leave them
    // unaffected.
    if (cam)
        if (auto* bloom = cam->gameObject()->GetComponent<Bloom>(); bloom && bloom->enabled())
            dev.ApplyBloom(bloom->tint.Softened(bloom->softTint), bloom->intensity);
    // Overlays carry no seq, so the stable sort is what keeps scan order among equal sortingOrder
    // values.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : overlays) DrawCanvas(dev, *c);
    scene.RunOnGUI();
    for (EngineSystem* s : scene.systems()) s->Render();
    dev.EndFrame();
}
