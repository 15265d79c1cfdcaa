/*
 * Turns raw pointer state into presses and clicks on controls. On button down, Run raycasts,
 * climbs from the hit object to a control and holds it in g_pressed; on button up it repeats the
 * search and clicks only if the same control comes back.
 */
#include "engine/ui/UiEvents.h"

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Time.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiWalk.h"

namespace {
Ref<Selectable> g_pressed;
int64_t g_lastFrame = -1;
const Scene* g_lastScene = nullptr;

// A disabled Selectable is passed over and the climb goes on, but one that is merely not
// interactable is still returned, so it absorbs the press instead of its ancestors.
Selectable* ControlOf(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* s = ComponentCast<Selectable>(c.get()); s && c->IsAlive() && s->enabled()) return s;
    return nullptr;
}
}  // namespace

namespace UiEvents {
GameObject* Raycast(Scene& scene, Vec2 p) {
    static std::vector<Canvas*> canvases;
    UiRootCanvases(scene, canvases);
    GameObject* hit = nullptr;
    // Later in drawing order is on top: keep the last hit.
    for (Canvas* c : canvases) {
        UiWalk(*c, [&](const UiVisit& v) {
            if (!v.blocks || v.rect.width <= 0 || v.rect.height <= 0) return;
            bool target = false;
            for (auto& comp : v.obj->components())
                if (auto* gr = ComponentCast<UiGraphic>(comp.get()); gr && comp->IsAlive() && gr->enabled() && gr->raycastTarget)
                    target = true;
            // The point is mapped back into node space, so rotated or scaled nodes are tested
            // against their plain rect.
            if (target && v.rect.Contains(v.toScreen.Inverse().Apply(p))) hit = v.obj;
        });
    }
    return hit;
}

void Run(Scene& scene) {
    int64_t frame = Time::frameCount();
    // The scene is compared too, so a different scene still gets its pass within the same frame.
    if (frame == g_lastFrame && &scene == g_lastScene) return;
    g_lastFrame = frame;
    g_lastScene = &scene;
    Vec2 pos = Input::mousePosition().xy();
    if (Input::GetMouseButtonDown()) {
        if (Selectable* old = g_pressed) old->SetPressed(false);
        g_pressed = nullptr;
        Selectable* s = ControlOf(Raycast(scene, pos));
        if (s && s->IsInteractable()) {
            g_pressed = s;
            s->SetPressed(true);
            s->OnPointerDown();
        }
    }
    if (Input::GetMouseButtonUp()) {
        Selectable* s = g_pressed;
        // Cleared before the callbacks, so pressed() is already null inside OnPointerClick.
        g_pressed = nullptr;
        if (s) {
            s->SetPressed(false);
            if (ControlOf(Raycast(scene, pos)) == s && s->IsInteractable() && s->isActiveAndEnabled()) s->OnPointerClick();
        }
    }
}

Selectable* pressed() { return g_pressed; }
void Reset() {
    g_pressed = nullptr;
    g_lastFrame = -1;
    g_lastScene = nullptr;
}
}  // namespace UiEvents
