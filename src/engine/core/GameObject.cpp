/*
 * Implements the object tree and the enabling of components. Each parent owns its children and the
 * scene owns the roots, so reparenting moves a unique_ptr from one list to another. Whether an
 * object is active is cached in activeInHierarchy_; RefreshActive carries a change down the tree
 * and tells the scene about each living component. Creating, destroying and searching by path or
 * tag are passed on to a scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

// Like name(), this needs an attached component: owner_ is null until GameObject::Attach sets it.
// isActiveAndEnabled works without an owner and returns false.
Transform& Component::transform() const { return owner_->transform; }
const std::string& Component::name() const { return owner_->name; }
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on && owner_) owner_->scene()->StartsDue();
    // Before Awake, or on an inactive object, only the flag changes and no hook runs here.
    if (!owner_ || !awoken_ || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) from inside OnEnable still gets its matching
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Scene::Active()->CreateObject(std::move(name), parent);
}
GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    return Scene::Active()->Instantiate(original, parent);
}
void GameObject::Destroy(GameObject* obj, float delay) {
    if (obj) obj->scene_->Destroy(obj, delay);
}
void GameObject::Destroy(Component* comp) {
    if (comp && comp->gameObject()) comp->gameObject()->scene_->Destroy(comp);
}
GameObject* GameObject::Find(std::string_view p) { return Scene::Active()->FindPath(p); }
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = Scene::Active()->FindWithTag(tag);
    return all.empty() ? nullptr : all.front();
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Scene::Active()->FindWithTag(tag);
}
// The mark goes on the root of obj's tree, whichever object in it is passed.
void GameObject::DontDestroyOnLoad(GameObject* obj) {
    while (obj && obj->parent_) obj = obj->parent_;
    if (obj) obj->surviveLoad_ = true;
}

int ComponentKinds::Next() {
    // Ids count up from 0 in the order types first ask, so they stay small enough to index the isA
    // vectors but are not fixed between runs.
    static int next = 0;
    return next++;
}

namespace {
// Goes up on Attach and on a completed SetParent, so a cached lookup can compare numbers to see
// that it may be stale.
uint64_t g_hierarchyVersion = 0;
}  // namespace

uint64_t GameObject::hierarchyVersion() { return g_hierarchyVersion; }
void GameObject::HierarchyChanged() { ++g_hierarchyVersion; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    HierarchyChanged();
    Component* raw = c.get();
    // The owner is set before Register, so the scene receives a component that already has its
    // object.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->Register(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root counts as having an active parent.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on this state, so when it stays the same the whole subtree can be skipped.
    // SetActive(true) under an inactive parent ends here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!now) Routines::StopOwnedBy(this);
    // Index loop: hooks may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        if (now)
            scene_->OnActivated(c);
        else
            scene_->OnDeactivated(c);
    }
    // Passes the member rather than now, because a hook above may have switched this object again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Besides moves that change nothing, this refuses cycles: an object placed under its own
    // descendant would end up owning itself.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // World values depend on the parent, so they are read before the move.
    Vec3 wp = transform.position();
    Quat wr = transform.rotation();
    Vec3 ws = transform.lossyScale();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Ownership is taken out first; erasing a slot that still held the pointer would
            // destroy the object.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;
    HierarchyChanged();
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
    if (worldPositionStays) {
        transform.SetPosition(wp);
        transform.SetRotation(wr);
        Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; a parent axis of 0 gives 0
        // instead of a division by zero.
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform.localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes last, so hooks run by the change see the new parent and the final transform.
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int i = GetSiblingIndex();
    if (i < 0) return;
    // As in SetParent, the pointer leaves its slot before the erase. The index stays valid because
    // nothing touches the list in between.
    auto self = std::move(list[size_t(i)]);
    list.erase(list.begin() + i);
    list.push_back(std::move(self));
}

void GameObject::SetAsFirstSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int i = GetSiblingIndex();
    if (i < 0) return;
    auto self = std::move(list[size_t(i)]);
    list.erase(list.begin() + i);
    list.insert(list.begin(), std::move(self));
}

// Descends one name per level, taking the first living child that matches, so sibling order
// decides between equal names. Empty parts are skipped: "a//b" means "a/b", and an empty path
// returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name == part && ch->IsAlive()) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

// An object does not count as its own child, which is why SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SendMessage(std::string_view message, int arg) {
    // The size is read again on each pass, so a component added by OnMessage gets the message too.
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->IsAlive()) components_[i]->OnMessage(message, arg);
}
