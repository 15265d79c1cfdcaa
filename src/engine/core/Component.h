#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;
struct Collision2D;
class RefRemap;

// A behaviour attached to a GameObject. The engine calls the hooks below;
// all default to doing nothing.
class Component : public Object {
public:
    Component() = default;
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

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    size_t regIndex_ = size_t(-1);  // slot in the scene's registry
};

// Derive from Cloneable<Self> (or Cloneable<Self, Base>) to make a component
// copyable into clones of its object: the copy constructor does the work.
template <class Self, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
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
