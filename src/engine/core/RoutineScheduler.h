#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

// One app's started routines and the one running now. The App owns one; the
// free calls of Routine.h (StartRoutine, Routines::ResumeFramePass, ...) act
// on the running app's (AppInstance).
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes a routine's frame; it runs once the caller resumes it.
    std::shared_ptr<RoutineState> Register(const Component* owner, Routine::Handle h);
    // Runs s until its next wait; a parent awaiting it goes on when it ends.
    void Resume(RoutineState& s);
    // The routine running now, or nullptr.
    RoutineState* current() const { return current_; }

    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool Running(RoutineId id) const;
    void ResumeFramePass();
    void ResumeEndOfFrame();
    void StopOwnedBy(const GameObject* obj);
    // Stops every routine and frees its frame.
    void Clear();
    size_t Count() const;

private:
    void Sweep();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    RoutineState* current_ = nullptr;
    uint64_t nextId_ = 1;
};
