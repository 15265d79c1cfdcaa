/*
 * A depth-first walk over the active scene's roots that tests an object before its children and
 * stops at the first match.
 */
#include "widgets/SceneLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
// An inactive object ends its whole branch, since nothing beneath it can be active in hierarchy.
GameObject* Search(GameObject* g, std::string_view name) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name == name) return g;
    for (const auto& child : g->children())
        if (GameObject* hit = Search(child.get(), name)) return hit;
    return nullptr;
}
}  // namespace

GameObject* FindActiveObjectNamed(std::string_view name) {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots())
        if (GameObject* hit = Search(root.get(), name)) return hit;
    return nullptr;
}
