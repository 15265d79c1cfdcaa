#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "SqliteConn.h"
#include "TakeBatch.h"
#include "Storage.h"

// The one writing connection and its thread, with group commit: changes that
// arrive while a transaction commits wait and then commit together in the
// next one, each in a savepoint of its own, so a refused change still changes
// nothing and the cost of a commit is shared. A second connection checkpoints
// the log on a thread of its own, off the writer's path.
class SqliteWriter {
public:
    using Change = std::function<store::Outcome(SqliteConn&)>;

    SqliteWriter() = default;
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    bool Open(const std::string& path, store::Sync sync, std::string& why);
    // For the schema, before the first Run.
    SqliteConn& conn() { return conn_; }
    // Runs change in a transaction; what it returned, or failed when the
    // transaction did not commit. Anything but ok is rolled back.
    store::Outcome Run(const Change& change);
    // The same without waiting: the writer's thread calls done with the
    // outcome after the commit.
    void RunThen(Change change, std::function<void(store::Outcome)> done);

    static constexpr size_t kMaxBatch = 256;
    // Log pages after which a checkpoint is started.
    static constexpr int kCheckpointPages = 1000;

private:
    struct Job {
        Change change;
        std::function<void(store::Outcome)> done;
        store::Outcome outcome = store::Outcome::failed;
    };
    void Loop();
    void Commit(std::vector<Job>& batch);
    void Checkpoints();
    static int OnCommit(void* self, struct sqlite3*, const char*, int pages);

    SqliteConn conn_, checkpointer_;
    std::mutex mutex_;
    std::condition_variable work_, logFull_;
    std::vector<Job> queue_;
    bool stopping_ = false, checkpointDue_ = false;
    std::thread thread_, checkpointThread_;
};
