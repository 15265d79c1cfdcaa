#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

// A scene-component service singleton. Its owner creates the component and
// registers it; Instance() returns the registered component while it lives
// and never creates one: with none alive the call is a programming error,
// logged, and returns nullptr.
template <class T>
class SingletonBaseMono {
public:
    static T* Instance() {
        T* live = _Instance.get();
        if (!live) Log::Error(std::string(T::kObjectName) + ": used with no owner alive");
        return live;
    }
    // The live component, or nullptr, silently (state dumps, teardown).
    static T* Existing() { return _Instance.get(); }
    // Makes comp the one Instance() returns, until its object is destroyed.
    static void Register(T* comp) {
        if (_Instance.get() && _Instance.get() != comp)
            Log::Error(std::string(T::kObjectName) + ": a second component replaces the live one");
        _Instance = Ref<T>(comp);
    }

protected:
    SingletonBaseMono() = default;
    static inline Ref<T> _Instance;
};
