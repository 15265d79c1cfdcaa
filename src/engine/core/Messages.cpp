/*
 * Carries text messages from any thread to the main loop through one list guarded by a mutex: Post
 * appends, Deliver empties the list and hands each message to its object's components.
 */
#include "engine/core/Messages.h"

#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
struct Message {
    std::string object, method, arg;
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::vector<Message>& Pending() {
    static std::vector<Message> pending;
    return pending;
}
}  // namespace

void Messages::Post(std::string object, std::string method, std::string arg) {
    std::lock_guard<std::mutex> hold(Lock());
    Pending().push_back({std::move(object), std::move(method), std::move(arg)});
}

void Messages::Deliver() {
    std::vector<Message> due;
    {
        std::lock_guard<std::mutex> hold(Lock());
        if (Pending().empty()) return;
        // Taking the whole batch lets handlers run without the lock, so a handler may call Post;
        // its message waits for the next Deliver.
        due.swap(Pending());
    }
    for (const Message& m : due) {
        GameObject* obj = GameObject::Find(m.object);
        if (!obj) {
            Log::Error("message " + m.method + " for " + m.object + ": no such object");
            continue;
        }
        for (Component* c : obj->GetComponents<Component>()) c->OnTextMessage(m.method, m.arg);
    }
}
