#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "widgets/SceneLookup.h"

// A scene-component service singleton. Instance() returns the live component;
// when there is none (first use, or its object was destroyed) it takes the
// active scene object named T::kObjectName, attaching a T if it has none, or
// creates an empty root object of that name with a new T.
template <class T>
class SingletonBaseMono {
public:
    static T* Instance() {
        if (T* live = _Instance.get()) return live;
        GameObject* obj = FindActiveObjectNamed(T::kObjectName);
        if (!obj) obj = GameObject::Create(std::string(T::kObjectName));
        T* comp = obj->GetComponent<T>();
        if (!comp) comp = obj->AddComponent<T>();
        _Instance = Ref<T>(comp);
        return comp;
    }
    // The live component, or nullptr; never creates one.
    static T* Existing() { return _Instance.get(); }

protected:
    SingletonBaseMono() = default;
    static inline Ref<T> _Instance;
};
