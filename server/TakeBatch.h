#pragma once
#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <vector>

// A job's end, waited for by the thread that queued it. It sleeps at once:
// the waiting request threads outnumber the cores, and a semaphore's spinning
// wait would take the CPU the writers need.
class Completion {
public:
    void Signal() {
        // Notified under the lock: the waiter, once it returns, may free this.
        std::lock_guard lock(mutex_);
        done_ = true;
        ready_.notify_one();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    bool done_ = false;
};

// A group-commit writer's wait: blocks until at least `least` jobs are
// queued (or it stops), then moves up to max of them, oldest first, into
// batch. False once the writer stops with nothing left to do.
template <class Job>
bool TakeBatch(std::mutex& mutex, std::condition_variable& work, std::vector<Job>& queue, const bool& stopping,
               size_t max, std::vector<Job>& batch, size_t least = 1) {
    std::unique_lock lock(mutex);
    work.wait(lock, [&] { return stopping || queue.size() >= least; });
    if (queue.empty()) return false;
    size_t n = std::min(queue.size(), max);
    batch.clear();
    if (n == queue.size()) {
        batch.swap(queue);
    } else {
        batch.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.begin() + long(n)));
        queue.erase(queue.begin(), queue.begin() + long(n));
    }
    return true;
}
