#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// A coroutine run on the main loop. Write a member returning Routine and start
// it with StartRoutine(owner, ...). Inside, co_await one of:
//   WaitForSeconds{s}   game time (stands still while the time scale is 0)
//   WaitForEndOfFrame{} after this frame has been rendered
//   NextFrame{}         the next frame's routine pass
//   WaitUntil{pred}     the first routine pass where pred() holds
//   another Routine     started at once; resumes when it has finished
// A routine ends silently when its owner's object is destroyed or deactivated.
class Routine {
public:
    enum class Wait : uint8_t { None, Seconds, EndOfFrame, NextFrame, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;
        int64_t setFrame = 0;
        std::function<bool()> until;
        std::shared_ptr<struct RoutineState> child;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine inside another runs it as a child.
    struct ChildAwaiter {
        std::shared_ptr<struct RoutineState> state;
        bool await_ready() const;
        void await_suspend(Handle parent);
        void await_resume() {}
    };
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

class Component;
class GameObject;

// A started routine, shared between the scheduler and whoever holds its id.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    std::weak_ptr<char> ownerLife;
    const Component* owner = nullptr;
    std::weak_ptr<RoutineState> waiter;  // a routine awaiting this one
    bool done = false;
    bool stopped = false;
    uint64_t id = 0;
    ~RoutineState();
};

using RoutineId = uint64_t;

// Starts routine r owned by component owner; it runs at once until its first
// wait. Returns an id for StopRoutine.
RoutineId StartRoutine(const Component* owner, Routine r);
void StopRoutine(RoutineId id);
void StopAllRoutines(const Component* owner);
bool RoutineRunning(RoutineId id);

// Scheduler side, driven by the frame loop. These and the calls above act on
// the running app's RoutineScheduler (RoutineScheduler.h).
namespace Routines {
void ResumeFramePass();   // after Update
void ResumeEndOfFrame();  // after rendering
void StopOwnedBy(const GameObject* obj);  // object destroyed or deactivated
void Clear();
size_t Count();
}  // namespace Routines
