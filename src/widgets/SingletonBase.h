#pragma once
#include <memory>

// A plain-object service singleton: T derives from SingletonBase<T> and has a
// public parameterless constructor. The first Instance() creates T, whose base
// constructor has already run; Init() is then called once on the complete
// object (a virtual call inside the base constructor would not reach T).
template <class T>
class SingletonBase {
public:
    static T& Instance() {
        if (!_instance) {
            _instance = std::make_unique<T>();
            static_cast<SingletonBase<T>*>(_instance.get())->Init();
        }
        return *_instance;
    }
    virtual ~SingletonBase() = default;

protected:
    SingletonBase() = default;
    virtual void Init() {}

private:
    static inline std::unique_ptr<T> _instance;
};
