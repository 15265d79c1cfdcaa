/*
 * Keeps started routines in a list, in the order they were registered, and resumes each one when
 * its wait is over. Stopping only sets a flag; Sweep, at the end of both passes, drops ended and
 * stopped entries, and a coroutine frame is freed when the last holder of its state lets go.
 * Routines are entered through Resume, which keeps current_ on the innermost one running.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// Without an owner the token is empty and reads as expired, so Live checks owner first.
bool OwnerGone(const RoutineState& s) { return s.ownerLife.expired(); }

// False for a routine that has ended or been stopped; one whose owner is gone
// is stopped here.
bool Live(RoutineState& s) {
    if (s.done || s.stopped) return false;
    if (s.owner && OwnerGone(s)) {
        s.stopped = true;
        return false;
    }
    return true;
}
}  // namespace

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.done || s.stopped || !s.handle) return;
    // Calls nest when a routine starts or awaits another, so the outer one is put back afterwards.
    RoutineState* outer = current_;
    current_ = &s;
    // Cleared before resuming, because the routine sets its next wait while it runs.
    s.handle.promise().wait = Routine::Wait::None;
    s.handle.resume();
    current_ = outer;
    if (!s.handle.done()) return;
    s.done = true;
    // A parent awaiting this routine goes on in the same pass.
    if (auto parent = s.waiter.lock(); parent && !parent->stopped && !parent->done &&
                                       parent->handle.promise().wait == Routine::Wait::Child) {
        parent->handle.promise().child.reset();
        Resume(*parent);
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Register(const Component* owner, Routine::Handle h) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    if (owner) s->ownerLife = owner->LifeToken();
    s->id = nextId_++;
    routines_.push_back(s);
    return s;
}

void RoutineScheduler::Sweep() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done || s->stopped; });
}

void RoutineScheduler::Stop(RoutineId id) {
    // Only flagged, since a routine may stop itself and its frame can't be destroyed while it
    // runs.
    for (auto& s : routines_)
        if (s->id == id) s->stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->stopped = true;
}

bool RoutineScheduler::Running(RoutineId id) const {
    for (auto& s : routines_)
        if (s->id == id) return !s->done && !s->stopped && !OwnerGone(*s);
    return false;
}

void RoutineScheduler::ResumeFramePass() {
    const int64_t frame = Time::frameCount();
    // Resumed code may start routines and grow the list, so this goes by index, rereads the size
    // and holds its own shared_ptr.
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (!Live(*s)) continue;
        auto& p = s->handle.promise();
        bool ready = false;
        switch (p.wait) {
            // A 0.5 second wait set in frame 10 at time 2.0 ends in the first pass from frame 11
            // on where time has reached 2.5.
            case Routine::Wait::Seconds: ready = p.setFrame < frame && Time::time() >= p.resumeAt; break;
            case Routine::Wait::NextFrame: ready = p.setFrame < frame; break;
            case Routine::Wait::Until: ready = p.setFrame < frame && p.until && p.until(); break;
            // A child that ends resumes its parent from Resume; this test also frees a parent
            // whose child was stopped.
            case Routine::Wait::Child: ready = !p.child || p.child->done || p.child->stopped; break;
            case Routine::Wait::EndOfFrame:
            case Routine::Wait::None: break;
        }
        if (ready) {
            // Must come before Resume, which may store a new child or predicate here.
            p.child.reset();
            p.until = nullptr;
            Resume(*s);
        }
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (!Live(*s)) continue;
        auto& p = s->handle.promise();
        // Unlike the frame pass, this accepts a wait set in the current frame.
        if (p.wait == Routine::Wait::EndOfFrame && p.setFrame <= Time::frameCount()) Resume(*s);
    }
    Sweep();
}

void RoutineScheduler::StopOwnedBy(const GameObject* obj) {
    // The token is tested before owner is followed, as that pointer may outlive its component.
    for (auto& s : routines_)
        if (s->owner && !OwnerGone(*s) && s->owner->gameObject() == obj) s->stopped = true;
}

void RoutineScheduler::Clear() {
    // Flagged first, so a state still held elsewhere can't be resumed later.
    for (auto& s : routines_) s->stopped = true;
    routines_.clear();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : routines_)
        if (!s->done && !s->stopped && !(s->owner && OwnerGone(*s))) ++n;
    return n;
}
