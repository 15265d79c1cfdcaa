#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of listeners (button clicks, toggle changes). AddListener returns a
// handle for RemoveListener. Listeners added or removed while the event runs
// take effect from the next Invoke. Persistent listeners belong to the scene
// the event was built in (a button's click sound): RemoveAllListeners, which
// code uses to re-bind a button, leaves them.
template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) {
        int id = ++nextId_;
        listeners_.push_back({id, std::move(fn), false});
        return id;
    }
    int AddPersistentListener(Fn fn) {
        int id = AddListener(std::move(fn));
        listeners_.back().persistent = true;
        return id;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { std::erase_if(listeners_, [](const Entry& e) { return !e.persistent; }); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
        bool persistent;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};
