/*
 * Runs coroutines in step with the frame loop. Each one gets a shared state in g_routines that
 * owns its coroutine frame; it runs until an awaiter records in the promise what it waits for, and
 * a later pass resumes it when that condition holds. Stopping only sets a flag, and the sweep at
 * the end of each pass drops finished and stopped states.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
std::vector<std::shared_ptr<RoutineState>> g_routines;
// The routine running right now; awaiters use it to find the parent.
RoutineState* g_current = nullptr;
uint64_t g_nextId = 1;

bool OwnerGone(const RoutineState& s) { return s.ownerLife.expired(); }

void Resume(RoutineState& s) {
    if (s.done || s.stopped || !s.handle) return;
    // Resumes nest when a routine starts or awaits another, so the outer one is put back
    // afterwards.
    RoutineState* outer = g_current;
    g_current = &s;
    // Cleared first; an awaiter sets it again if the routine suspends.
    s.handle.promise().wait = Routine::Wait::None;
    s.handle.resume();
    g_current = outer;
    if (!s.handle.done()) return;
    s.done = true;
    // A parent awaiting this routine goes on in the same pass.
    if (auto parent = s.waiter.lock(); parent && !parent->stopped && !parent->done &&
                                       parent->handle.promise().wait == Routine::Wait::Child) {
        parent->handle.promise().child.reset();
        Resume(*parent);
    }
}

std::shared_ptr<RoutineState> Register(const Component* owner, Routine::Handle h) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    if (owner) s->ownerLife = owner->LifeToken();
    s->id = g_nextId++;
    g_routines.push_back(s);
    return s;
}

void Sweep() {
    std::erase_if(g_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done || s->stopped; });
}

void MarkWait(Routine::Handle h, Routine::Wait w) {
    auto& p = h.promise();
    p.wait = w;
    // The frame pass requires a later frame than this, so a wait set in frame 10 ends in frame 11
    // at the earliest, even for zero seconds.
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
    const Component* owner = g_current ? g_current->owner : nullptr;
    auto s = Register(owner, Release());
    // The child shares its parent's life token, so both end with the same owner.
    if (g_current) s->ownerLife = g_current->ownerLife;
    return ChildAwaiter{std::move(s)};
}

bool Routine::ChildAwaiter::await_ready() const {
    // The child starts at once; if it finishes without suspending, the parent carries on without
    // suspending either.
    Resume(*state);
    return state->done;
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
    MarkWait(parent, Wait::Child);
    parent.promise().child = state;
    // Resume has restored g_current to the parent by now. The link is weak because the parent's
    // promise already holds the child, and two strong links would keep each other alive.
    if (g_current) state->waiter = g_current->weak_from_this();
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
    if (owner && (!owner->IsAlive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Error("StartRoutine: owner is inactive or destroyed");
        // Release passed ownership here, so a refused routine must be destroyed by hand.
        h.destroy();
        return 0;
    }
    auto s = Register(owner, h);
    // Runs up to the first wait before returning, so the id may belong to a routine that has
    // already finished.
    Resume(*s);
    return s->id;
}

// Only marks it, so a routine can stop itself while its frame is still executing.
void StopRoutine(RoutineId id) {
    for (auto& s : g_routines)
        if (s->id == id) s->stopped = true;
}

void StopAllRoutines(const Component* owner) {
    for (auto& s : g_routines)
        if (s->owner == owner) s->stopped = true;
}

bool RoutineRunning(RoutineId id) {
    for (auto& s : g_routines)
        if (s->id == id) return !s->done && !s->stopped && !OwnerGone(*s);
    return false;
}

namespace Routines {
void ResumeFramePass() {
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < g_routines.size(); ++i) {
        // Indexing and a held copy are needed because a resumed routine may start others, growing
        // the list and moving its elements.
        std::shared_ptr<RoutineState> s = g_routines[i];
        if (s->done || s->stopped) continue;
        // An empty token also reads as expired; testing owner first keeps ownerless routines
        // going.
        if (s->owner && OwnerGone(*s)) {
            s->stopped = true;
            continue;
        }
        auto& p = s->handle.promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::Seconds: ready = p.setFrame < frame && Time::time() >= p.resumeAt; break;
            case Routine::Wait::NextFrame: ready = p.setFrame < frame; break;
            case Routine::Wait::Until: ready = p.setFrame < frame && p.until && p.until(); break;
            // A stopped child never wakes its parent through Resume, so the parent is released
            // here.
            case Routine::Wait::Child: ready = !p.child || p.child->done || p.child->stopped; break;
            case Routine::Wait::EndOfFrame:
            case Routine::Wait::None: break;
        }
        if (ready) {
            // Cleared before resuming, since the routine may store a new child or condition while
            // it runs.
            p.child.reset();
            p.until = nullptr;
            Resume(*s);
        }
    }
    Sweep();
}

void ResumeEndOfFrame() {
    for (size_t i = 0; i < g_routines.size(); ++i) {
        std::shared_ptr<RoutineState> s = g_routines[i];
        if (s->done || s->stopped) continue;
        if (s->owner && OwnerGone(*s)) {
            s->stopped = true;
            continue;
        }
        auto& p = s->handle.promise();
        // Unlike the frame pass, this accepts a wait set in the current frame.
        if (p.wait == Routine::Wait::EndOfFrame && p.setFrame <= Time::frameCount()) Resume(*s);
    }
    Sweep();
}

void StopOwnedBy(const GameObject* obj) {
    // The token is checked before owner is dereferenced, as the pointer may outlive the component.
    for (auto& s : g_routines)
        if (s->owner && !OwnerGone(*s) && s->owner->gameObject() == obj) s->stopped = true;
}

void Clear() {
    // A pass under way may still hold a state after the list is emptied; the flag keeps it from
    // being resumed.
    for (auto& s : g_routines) s->stopped = true;
    g_routines.clear();
}

size_t Count() {
    size_t n = 0;
    for (auto& s : g_routines)
        if (!s->done && !s->stopped && !(s->owner && OwnerGone(*s))) ++n;
    return n;
}
}  // namespace Routines
