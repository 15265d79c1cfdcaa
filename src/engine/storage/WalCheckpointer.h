#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

// Runs a store's checkpoints off the main thread. Commits on the main
// connection only append to the write-ahead log; once the log passes
// kWalPages, at the next pause in the writes (kQuiet without a commit), this
// thread's own connection copies it back into the file with passive
// checkpoints, which never take the writer's locks, until it has copied all
// of it; the writer's next commit then starts the log from the top again.
// Waiting for a pause matters as much as the thread: a checkpoint syncs the
// files (milliseconds here), and a commit that grows the log during that
// sync waits for it in the file system. So the log stays small while writes
// come in bursts with pauses between them, as a game's do; writes without
// any pause grow it until kMaxWalPages, where the checkpoint runs anyway and
// a restarting one turns the writer away once (its change waits in memory).
class WalCheckpointer {
public:
    WalCheckpointer() = default;
    ~WalCheckpointer() { Stop(); }
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Watches writer's commits to the store file at path; false when the
    // second connection cannot be opened (the writer then checkpoints itself).
    bool Start(sqlite3* writer, const std::string& path);
    void Stop();
    int checkpoints() const;

    // Log pages after which a checkpoint runs.
    static constexpr int kWalPages = 256;
    static constexpr int kMaxWalPages = 16384;  // 64 MB of 4 KB pages
    static constexpr std::chrono::milliseconds kQuiet{50};

private:
    static int OnCommit(void* self, sqlite3*, const char*, int pages);

public:
    // Busy handler in short steps, up to two seconds: this thread's
    // connection's, and the store's while it opens and at its last try.
    static int OnBusy(void*, int tries);
    // The steps it waits before giving up; a test that only needs the
    // refusal sets fewer (0: the default).
    static constexpr int kBusySteps = 40000;
    static void SetBusySteps(int steps);

private:
    void Run();
    bool Quiet() const;  // no commit for kQuiet
    using Clock = std::chrono::steady_clock;

    sqlite3* writer_ = nullptr;
    sqlite3* db_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false, urgent_ = false, stop_ = false;
    std::atomic<Clock::rep> lastCommit_{0};
    int checkpoints_ = 0, failures_ = 0;  // failures are logged by Stop (on the main thread)
};
