#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"

// A plain-object service singleton: T derives from SingletonBase<T>, has a
// public parameterless constructor and names itself in T::kName. Its owner
// (the game's services) makes the one instance with Create() and holds it;
// Instance() returns that instance while it lives and never creates one. Init() runs once on the complete
// object (a virtual call inside the base constructor would not reach T).
template <class T>
class SingletonBase {
public:
    struct Release {
        void operator()(T* t) const {
            if (_instance == t) _instance = nullptr;
            delete t;
        }
    };
    // The one instance for as long as the handle lives.
    using Owned = std::unique_ptr<T, Release>;

    static Owned Create() {
        if (_instance) Log::Error(std::string(T::kName) + ": a second instance replaces the live one");
        Owned made(new T());
        static_cast<SingletonBase<T>*>(made.get())->Init();
        _instance = made.get();
        return made;
    }
    // The live instance; without one a programming error: logged, nullptr.
    static T* Instance() {
        if (!_instance) Log::Error(std::string(T::kName) + ": used with no owner alive");
        return _instance;
    }
    // The live instance or nullptr, silently.
    static T* Existing() { return _instance; }
    virtual ~SingletonBase() = default;

protected:
    SingletonBase() = default;
    virtual void Init() {}

private:
    static inline T* _instance = nullptr;
};
