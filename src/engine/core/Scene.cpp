/*
 * Owns the tree of game objects and keeps a flat registry of their components, with one list per
 * hook so that a frame phase walks only the components that have it. A component that leaves
 * becomes a null hole, which Compact closes later. While deferAwake_ is above zero, Awake and
 * OnEnable are held back, so a scene being built or a tree being copied is complete before its
 * hooks run. Destroy requests wait in pending_ until EndFrame, which carries out those that are
 * due and then a requested reload.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {
Scene* g_active = nullptr;
}

Scene::Scene() {
    if (!g_active) g_active = this;
}

Scene::~Scene() {
    // Objects go first, so their OnDestroy hooks still find the systems. The raw pointers are
    // dropped before the systems they point to, and these are freed newest first.
    DestroyAll();
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() { return g_active; }
void Scene::SetActive(Scene* s) { g_active = s; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return raw;
}

// Copies depth first and records each original with its copy in map, for RemapRefs to use later.
// The caller must have raised deferAwake_, or registering a component could wake it in a
// half-built tree.
GameObject* Scene::CopyTree(const GameObject* src, GameObject* parent, RefRemap& map) {
    GameObject* dst = CreateObject(src->name, parent);
    map.Add(src, dst);
    dst->tag = src->tag;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    // Worked out anew for the new place: an original that is on but sits under an inactive parent
    // becomes active when copied to the root.
    dst->activeInHierarchy_ = src->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    dst->transform.localPosition = src->transform.localPosition;
    dst->transform.localRotation = src->transform.localRotation;
    dst->transform.localScale = src->transform.localScale;
    for (auto& c : src->components_) {
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            Log::Error("Instantiate: a component of '" + src->name + "' cannot be cloned");
            continue;
        }
        // Clone may carry these flags over; left set, they would make the copy miss its own Awake,
        // OnEnable and Start.
        copy->awoken_ = copy->started_ = copy->enabledCalled_ = false;
        map.Add(c.get(), copy.get());
        dst->Attach(std::move(copy));
    }
    for (auto& ch : src->children_)
        if (ch->IsAlive()) CopyTree(ch.get(), dst, map);
    return dst;
}

GameObject* Scene::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    Compact();
    // The copy's components are appended from this index on. It is read after Compact, which
    // shifts indices.
    size_t from = components_.size();
    RefRemap map;
    ++deferAwake_;
    GameObject* copy = CopyTree(original, parent, map);
    --deferAwake_;
    if (!parent) {
        // At the root local and world pose are the same, so taking the world pose keeps the copy
        // where the original stands.
        copy->transform.localPosition = original->transform.position();
        copy->transform.localRotation = original->transform.rotation();
        copy->name += "(Clone)";
    }
    // Only now does the map hold the whole tree, and a component may refer to an object copied
    // after it.
    for (size_t i = from; i < components_.size(); ++i)
        if (components_[i]) components_[i]->RemapRefs(map);
    if (!loading()) AwakeFrom(from);
    return copy;
}

void Scene::Register(Component* c) {
    c->regIndex_ = components_.size();
    components_.push_back(c);
    // Bit l of hooks_ selects list l, so a value of 5 enters the Update and FixedUpdate lists (0
    // and 2).
    for (int l = 0; l < Component::kHookLists; ++l)
        if (l == Component::kStartList ? !c->started_ : (c->hooks_ & (1 << l)) != 0) {
            c->hookSlot_[l] = hooked_[l].size();
            hooked_[l].push_back(c);
        }
    startsDue_ = true;
    if (!loading() && c->owner_->activeInHierarchy_) OnActivated(c);
}

// Nulls the entry instead of erasing it, so a loop over the lists that is under way keeps its
// position. A second call does nothing, since size_t(-1) fails the range test.
void Scene::Unregister(Component* c) {
    if (c->regIndex_ < components_.size() && components_[c->regIndex_] == c) {
        components_[c->regIndex_] = nullptr;
        ++deadComponents_;
    }
    c->regIndex_ = size_t(-1);
    for (int l = 0; l < Component::kHookLists; ++l) Unlist(c, l);
}

void Scene::Unlist(Component* c, int l) {
    size_t& slot = c->hookSlot_[l];
    if (slot < hooked_[l].size() && hooked_[l][slot] == c) hooked_[l][slot] = nullptr;
    slot = size_t(-1);
}

void Scene::OnActivated(Component* c) {
    startsDue_ = true;
    if (loading()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled, destroyed or deactivated the component. The
    // flag is set before the call so that a nested activation cannot run OnEnable twice.
    if (c->enabled_ && !c->enabledCalled_ && c->IsAlive() && c->owner_->activeInHierarchy_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Scene::OnDeactivated(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Scene::AwakeFrom(size_t from) {
    // The size is read on each turn, so components made by an Awake are reached as well; for those
    // already awake and enabled OnActivated calls no hook.
    for (size_t i = from; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->IsAlive() && c->owner_->activeInHierarchy_) OnActivated(c);
    }
}

void Scene::Load(Builder builder) {
    for (EngineSystem* s : systems_) s->BeforeSceneUnload();
    // Tear down everything that does not survive loads.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->surviveLoad_) doomed.push_back(r.get());
    for (GameObject* g : doomed) DestroyNow(g);
    std::erase_if(pending_, [](const PendingDestroy& p) { return !p.target; });
    Compact();

    builder_ = std::move(builder);
    // Cleared before the builder runs, so a reload requested by the builder itself holds for the
    // next EndFrame.
    reloadPending_ = false;
    size_t from = components_.size();
    ++deferAwake_;
    if (builder_) builder_(*this);
    --deferAwake_;
    ++loadCount_;
    AwakeFrom(from);
}

void Scene::RequestReload() { reloadPending_ = true; }

void Scene::Destroy(GameObject* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    // Minus infinity is due at any clock reading. A delay counts in game time: 2.5 asked for at
    // time 10 falls due in the first EndFrame at 12.5 or later.
    double at = delay > 0 ? Time::time() + delay : -std::numeric_limits<double>::infinity();
    pending_.push_back({Ref<Object>(obj), obj, nullptr, at});
}

void Scene::Destroy(Component* comp) {
    if (!comp || !comp->IsAlive()) return;
    pending_.push_back({Ref<Object>(comp), nullptr, comp, -std::numeric_limits<double>::infinity()});
}

// Runs hooks only and frees nothing, so an OnDestroy can still reach the rest of the subtree. The
// loops go by index because a hook may add components or children.
void Scene::TearDownSubtree(GameObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (!c->IsAlive()) continue;
        OnDeactivated(c);
        if (c->awoken_) c->OnDestroy();
    }
    for (size_t i = 0; i < obj->children_.size(); ++i) TearDownSubtree(obj->children_[i].get());
}

namespace {
void EndLives(GameObject* obj, Scene& scene) {
    for (auto& c : obj->components()) {
        scene.Unregister(c.get());
        c->EndLife();
    }
    for (auto& ch : obj->children()) EndLives(ch.get(), scene);
    obj->EndLife();
}
}  // namespace

void Scene::DestroyNow(GameObject* obj) {
    if (!obj->IsAlive() || obj->destroyQueued_) return;
    // Set before any hook, so a nested call for the same object returns at the check above.
    obj->destroyQueued_ = true;
    GameObject::HierarchyChanged();
    Routines::StopOwnedBy(obj);
    TearDownSubtree(obj);
    EndLives(obj, *this);
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            list.erase(it);
            break;  // doomed frees the subtree here
        }
}

void Scene::DestroyAll() {
    for (EngineSystem* s : systems_) s->BeforeSceneUnload();
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    pending_.clear();
    Compact();
}

// Moves survivors down in order and updates their stored indices, on which Unregister and Unlist
// rely: [A, null, B] becomes [A, B] and B's index goes from 2 to 1.
void Scene::Compact() {
    if (deadComponents_ == 0) return;
    for (int l = 0; l < Component::kHookLists; ++l) {
        std::vector<Component*>& v = hooked_[l];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r)
            if (v[r]) {
                v[r]->hookSlot_[l] = w;
                v[w++] = v[r];
            }
        v.resize(w);
    }
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[r]->regIndex_ = w;
            components_[w++] = components_[r];
        }
    components_.resize(w);
    deadComponents_ = 0;
}

void Scene::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name == name && r->IsAlive()) return r.get();
    return nullptr;
}

namespace {
GameObject* FindActiveByName(GameObject* g, std::string_view name) {
    if (!g->activeInHierarchy() || !g->IsAlive()) return nullptr;
    if (g->name == name) return g;
    for (auto& ch : g->children())
        if (GameObject* f = FindActiveByName(ch.get(), name)) return f;
    return nullptr;
}
void CollectTag(GameObject* g, std::string_view tag, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy() || !g->IsAlive()) return;
    if (g->tag == tag) out.push_back(g);
    for (auto& ch : g->children()) CollectTag(ch.get(), tag, out);
}
size_t CountTree(const GameObject* g) {
    size_t n = 1;
    for (auto& ch : g->children()) n += CountTree(ch.get());
    return n;
}
}  // namespace

// A plain name finds the first active object so called, depth first. In "Menu/Panel/Title" Menu
// must be a root, active or not, and FindChild resolves "Panel/Title" below it.
GameObject* Scene::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (auto& r : roots_)
            if (GameObject* f = FindActiveByName(r.get(), path)) return f;
        return nullptr;
    }
    GameObject* root = FindRoot(path.substr(0, slash));
    return root ? root->FindChild(path.substr(slash + 1)) : nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) CollectTag(r.get(), tag, out);
    return out;
}

size_t Scene::objectCount() const {
    size_t n = 0;
    for (auto& r : roots_) n += CountTree(r.get());
    return n;
}

void Scene::RunStarts() {
    // Components activated by another's Start get theirs in the same pass
    // when they come later in creation order (they are further on the list).
    if (!startsDue_) return;
    // Reset before the walk, so a Start that adds or activates something makes the next pass look
    // again.
    startsDue_ = false;
    std::vector<Component*>& v = hooked_[Component::kStartList];
    bool any = false;
    for (size_t i = 0; i < v.size(); ++i) {
        Component* c = v[i];
        if (c && !c->started_ && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_) {
            c->started_ = true;
            any = true;
            c->Start();
        }
    }
    if (!any) return;
    // The started leave the list; those waiting (inactive, disabled) stay.
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r) {
        Component* c = v[r];
        if (!c) continue;
        if (c->started_) {
            c->hookSlot_[Component::kStartList] = size_t(-1);
            continue;
        }
        c->hookSlot_[Component::kStartList] = w;
        v[w++] = c;
    }
    v.resize(w);
}

namespace {
// The list of each hook: the bit's position in ComponentHooks.
constexpr int kUpdates = 0, kLateUpdates = 1, kFixedUpdates = 2, kGuis = 3;
// Register files by bit position and RunHook picks by these constants; if they parted, a phase
// would walk the wrong list.
static_assert(ComponentHooks::Update == 1 << kUpdates && ComponentHooks::LateUpdate == 1 << kLateUpdates &&
              ComponentHooks::FixedUpdate == 1 << kFixedUpdates && ComponentHooks::OnGUI == 1 << kGuis);
}  // namespace

void Scene::RunFixedUpdate() {
    RunHook(kFixedUpdates, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdate() {
    RunHook(kUpdates, [](Component* c) { c->Update(); });
}
void Scene::RunLateUpdate() {
    RunHook(kLateUpdates, [](Component* c) { c->LateUpdate(); });
}
void Scene::RunOnGUI() {
    RunHook(kGuis, [](Component* c) { c->OnGUI(); });
}
void Scene::NotifyPause(bool paused) {
    ForEachActive([&](Component* c) { c->OnApplicationPause(paused); });
}
void Scene::NotifyFocus(bool focused) {
    ForEachActive([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::EndFrame() {
    const double now = Time::time();
    // Entries may be appended by OnDestroy hooks; they wait for the next frame.
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pending_) (p.at <= now ? due : later).push_back(p);
    pending_ = std::move(later);
    for (auto& p : due) {
        // An earlier entry may have ended this target, as when a parent and its child are both
        // queued; its raw pointer must then not be touched.
        if (!p.target) continue;
        if (p.obj) {
            DestroyNow(p.obj);
        } else if (p.comp) {
            Component* c = p.comp;
            OnDeactivated(c);
            if (c->awoken_) c->OnDestroy();
            Unregister(c);
            c->EndLife();
            GameObject::HierarchyChanged();
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& u) { return u.get() == c; });
        }
    }
    Compact();
    // Comes last, so that the destroys are finished. Load takes its own copy of the builder, since
    // it overwrites builder_.
    if (reloadPending_) Load(builder_);
}
