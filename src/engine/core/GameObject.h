#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Scene;

// A node of the scene tree: name, tag, layer, active flag, transform, ordered
// children (owned) and components (owned).
class GameObject : public Object {
public:
    // Creates an object in the active scene, as a root or under parent.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Copies original with its subtree and components; references into the
    // subtree point into the copy. The copy is a root unless parent is given.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    // Destroys at the end of this frame, or after delay seconds of game time.
    static void Destroy(GameObject* obj, float delay = 0);
    static void Destroy(Component* comp);
    // The active scene's root object of that name, or an active object found by
    // a "root/child/..." path.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static void DontDestroyOnLoad(GameObject* obj);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{this};

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Descendant by "/"-separated path of names; nullptr if absent.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->template StampKind<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first in child order; only
    // objects active in hierarchy unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject* g) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Changes whenever an object changes parent or a component is added or
    // removed anywhere: what is cached about an object's ancestors (its
    // canvas) stays valid while it stays the same.
    static uint64_t hierarchyVersion();
    static void HierarchyChanged();

    // Calls OnMessage(name, arg) on every component of this object.
    void SendMessage(std::string_view message, int arg = 0);

private:
    friend class Scene;
    explicit GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    template <class F>
    void Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return;
        WalkFrom(includeInactive, visit);
    }
    template <class F>
    bool WalkFrom(bool includeInactive, F& visit) const {
        if (!visit(this)) return false;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeInHierarchy_) continue;
            if (!ch->WalkFrom(includeInactive, visit)) return false;
        }
        return true;
    }

    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool surviveLoad_ = false;
    bool destroyQueued_ = false;
};
