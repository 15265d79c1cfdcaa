#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

// Runs a store's checkpoints off the main thread. Commits on the main
// connection only append to the write-ahead log; once the log passes a bound
// this thread's own connection copies it back into the file with a passive
// checkpoint, which never waits for or blocks the writer, and the next commit
// starts the log from the top again: the log stays small and no write stalls.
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

private:
    static int OnCommit(void* self, sqlite3*, const char*, int pages);

public:
    // Busy handler in short steps, for both connections (a wait costs the
    // writer no more than the wait).
    static int OnBusy(void*, int tries);

private:
    void Run();

    sqlite3* writer_ = nullptr;
    sqlite3* db_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false, stop_ = false;
    int checkpoints_ = 0, failures_ = 0;  // failures are logged by Stop (on the main thread)
};
