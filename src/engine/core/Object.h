#pragma once
#include <cstddef>
#include <memory>

// Base of everything that lives in the scene. Each object carries a lifetime
// token; a Ref<T> reads as empty once its target has been destroyed.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool IsAlive() const { return life_ != nullptr; }
    std::weak_ptr<char> LifeToken() const { return life_; }
    // Marks the object destroyed: every Ref to it reads as empty from now on.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    // Identity of the original target, even after it died (for list sweeps).
    T* raw() const { return ptr_; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};
