/*
 * Lends items out to one holder at a time: each is owned either by the free list or by a single
 * lease and changes hands under the mutex. A lease keeps a reference to its pool, so the pool must
 * outlive it.
 */
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

// A fixed set of connections; a request takes one and gives it back when its
// lease ends, waiting while all are in use.
template <class T>
class Pool {
public:
    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<T> item) : pool_(pool), item_(std::move(item)) {}
        ~Lease() { pool_.Return(std::move(item_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T* operator->() { return item_.get(); }
        T& operator*() { return *item_; }

    private:
        Pool& pool_;
        std::unique_ptr<T> item_;
    };

    void Add(std::unique_ptr<T> item) {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(item));
        ++size_;
    }
    size_t size() const { return size_; }
    Lease Take() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return !free_.empty(); });
        std::unique_ptr<T> item = std::move(free_.back());
        free_.pop_back();
        // Built directly in the caller's variable, which is why a lease that can be neither copied
        // nor moved can be returned.
        return Lease(*this, std::move(item));
    }

private:
    void Return(std::unique_ptr<T> item) {
        {
            std::lock_guard lock(mutex_);
            free_.push_back(std::move(item));
        }
        // After the lock is released, so the woken thread does not run straight into a held mutex.
        freed_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<T>> free_;
    size_t size_ = 0;
};
