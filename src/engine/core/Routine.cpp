/*
 * Connects co_await and the free routine calls to the running app's RoutineScheduler. Each awaiter
 * notes in the promise what the routine waits for, and the scheduler's passes read that note to
 * decide when to resume it. Starting a routine and awaiting one both register its frame and run it
 * at once up to its first wait.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/AppInstance.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace {
RoutineScheduler& Scheduler() { return AppInstance<RoutineScheduler>::Get(); }

// The frame number keeps the frame pass from ending a Seconds, NextFrame or Until wait in the same
// frame that set it.
void MarkWait(Routine::Handle h, Routine::Wait w) {
    auto& p = h.promise();
    p.wait = w;
    p.setFrame = Time::frameCount();
}
}  // namespace

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine: unhandled exception");
    std::terminate();
}

Routine::ChildAwaiter Routine::operator co_await() && {
    RoutineScheduler& scheduler = Scheduler();
    RoutineState* parent = scheduler.current();
    // The child gets the parent's owner, so StopAll on that component stops both.
    auto s = scheduler.Register(parent ? parent->owner : nullptr, Release());
    if (parent) s->ownerLife = parent->ownerLife;
    return ChildAwaiter{std::move(s)};
}

bool Routine::ChildAwaiter::await_ready() const {
    // Runs the child before the parent suspends. If it ends without waiting, the parent carries
    // straight on.
    Scheduler().Resume(*state);
    return state->done;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    MarkWait(parent, Wait::Child);
    parent.promise().child = state;
    // Held weakly because the parent's promise already owns the child; two strong links would keep
    // both alive forever.
    if (RoutineState* running = Scheduler().current()) state->waiter = running->weak_from_this();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    MarkWait(h, Routine::Wait::Seconds);
    h.promise().resumeAt = Time::time() + seconds;
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { MarkWait(h, Routine::Wait::EndOfFrame); }
void NextFrame::await_suspend(Routine::Handle h) const { MarkWait(h, Routine::Wait::NextFrame); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    MarkWait(h, Routine::Wait::Until);
    h.promise().until = pred;
}

RoutineId StartRoutine(const Component* owner, Routine r) {
    auto h = r.Release();
    if (!h) return 0;
    // A null owner is allowed and skips these checks. The handle has left r by now, so a refusal
    // must destroy it here.
    if (owner && (!owner->IsAlive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Error("StartRoutine: owner is inactive or destroyed");
        h.destroy();
        return 0;
    }
    RoutineScheduler& scheduler = Scheduler();
    auto s = scheduler.Register(owner, h);
    // The routine may already have finished when this returns; its id is still handed out, while 0
    // means it never started.
    scheduler.Resume(*s);
    return s->id;
}

void StopRoutine(RoutineId id) { Scheduler().Stop(id); }
void StopAllRoutines(const Component* owner) { Scheduler().StopAll(owner); }
bool RoutineRunning(RoutineId id) { return Scheduler().Running(id); }

namespace Routines {
void ResumeFramePass() { Scheduler().ResumeFramePass(); }
void ResumeEndOfFrame() { Scheduler().ResumeEndOfFrame(); }
void StopOwnedBy(const GameObject* obj) { Scheduler().StopOwnedBy(obj); }
void Clear() { Scheduler().Clear(); }
size_t Count() { return Scheduler().Count(); }
}  // namespace Routines
