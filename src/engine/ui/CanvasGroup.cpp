/*
 * Combines the settings of the enabled groups from an object up to the root. Alphas multiply, so
 * 0.5 inside 0.5 gives 0.25, while a single false switches interaction or raycasts off; with no
 * group the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace {
template <class F>
void ForGroups(const GameObject* obj, F&& f) {
    for (const GameObject* g = obj; g; g = g->parent())
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled()) f(*cg);
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1;
    ForGroups(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}
bool CanvasGroup::InteractableOf(const GameObject* obj) {
    bool on = true;
    ForGroups(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}
bool CanvasGroup::BlocksRaycastsOf(const GameObject* obj) {
    bool on = true;
    ForGroups(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}
