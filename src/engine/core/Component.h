#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;
struct Collision2D;
class RefRemap;

// The per-frame hooks a component type overrides: the scene keeps a list per
// hook and calls only the components on it.
namespace ComponentHooks {
enum : uint8_t { Update = 1, LateUpdate = 2, FixedUpdate = 4, OnGUI = 8, All = 15 };
}

// A behaviour attached to a GameObject. The engine calls the hooks below;
// all default to doing nothing.
class Component : public Object {
public:
    Component() = default;
    // The copy's kind is stamped by whoever knows its type (Cloneable::Clone).
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    const std::string& name() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Contacts, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // Named message (GameObject::SendMessage).
    virtual void OnMessage(std::string_view /*name*/, int /*arg*/) {}
    // A text message posted to this object by name (Messages::Post).
    virtual void OnTextMessage(std::string_view /*method*/, const std::string& /*arg*/) {}

    // Copy for template cloning; nullptr for components that cannot be cloned.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone: point references into the source subtree at the copies.
    virtual void RemapRefs(RefRemap&) {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // The concrete type's small id (-1: not known, e.g. a copy made outside
    // Clone) and the per-frame hooks it overrides.
    int kind() const { return kind_; }
    uint8_t hooks() const { return hooks_; }
    // Called by GameObject::AddComponent and Cloneable::Clone with the type made.
    template <class T>
    void StampKind();

private:
    friend class GameObject;
    friend class Scene;
    // Slots on the scene's per-hook lists: updates, late updates, fixed
    // updates, GUI, and the list of components not started yet.
    static constexpr int kHookLists = 5;
    static constexpr int kStartList = 4;
    int kind_ = -1;
    uint8_t hooks_ = ComponentHooks::All;
    size_t hookSlot_[kHookLists] = {size_t(-1), size_t(-1), size_t(-1), size_t(-1), size_t(-1)};
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    size_t regIndex_ = size_t(-1);  // slot in the scene's registry
};

namespace ComponentKinds {
int Next();  // a fresh id for a concrete component type
template <class T>
int Of() {
    static const int id = Next();
    return id;
}
// Which hooks T overrides, seen through name lookup: &T::Update names
// Component's own function exactly when no class on the way overrides it.
// A hook that cannot be named that way (private, overloaded) counts as there.
template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        h |= ComponentHooks::Update;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        h |= ComponentHooks::LateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        h |= ComponentHooks::FixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>; })
        h |= ComponentHooks::OnGUI;
    return h;
}
// Per target type T: whether each kind is a T (-1: not asked yet).
template <class T>
inline std::vector<signed char> isA;
}  // namespace ComponentKinds

template <class T>
void Component::StampKind() {
    kind_ = ComponentKinds::Of<T>();
    hooks_ = ComponentKinds::HooksOf<T>();
}

// dynamic_cast<T*>(c) for components, without RTTI once a kind has been
// asked about T: the answer is remembered per kind.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, std::remove_const_t<T>>) {
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        int k = c->kind();
        if (k < 0) return dynamic_cast<T*>(c);
        std::vector<signed char>& known = ComponentKinds::isA<std::remove_const_t<T>>;
        if (size_t(k) >= known.size()) known.resize(size_t(k) + 1, -1);
        signed char& v = known[size_t(k)];
        if (v < 0) v = dynamic_cast<T*>(c) != nullptr;
        return v ? static_cast<T*>(c) : nullptr;
    }
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

// Derive from Cloneable<Self> (or Cloneable<Self, Base>) to make a component
// copyable into clones of its object: the copy constructor does the work.
template <class Self, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Self>(static_cast<const Self&>(*this));
        copy->template StampKind<Self>();
        return copy;
    }
};

// Maps objects of a cloned source subtree to their copies.
class RefRemap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Lookup(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void operator()(T*& p) const {
        if (Object* o = Lookup(p)) p = dynamic_cast<T*>(o);
    }
    template <class T>
    void operator()(Ref<T>& r) const {
        if (Object* o = Lookup(r.raw())) r = Ref<T>(dynamic_cast<T*>(o));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};
