/*
 * Turns changes handed in by many threads into shared SQLite transactions run by one thread. Run
 * and RunThen put a job on queue_, Loop takes a batch of them, Commit runs it, and the outcomes go
 * out only once the transaction has ended. mutex_ guards the queue and both flags. A commit that
 * leaves a long log wakes a second thread, which checkpoints through its own connection.
 */
#include "SqliteWriter.h"

#include <sqlite3.h>

#include <algorithm>


using store::Outcome;

namespace {
constexpr const char* kBegin = "BEGIN IMMEDIATE;";
constexpr const char* kCommit = "COMMIT;";
constexpr const char* kRollback = "ROLLBACK;";
constexpr const char* kSavepoint = "SAVEPOINT one;";
constexpr const char* kRelease = "RELEASE one;";
constexpr const char* kUndo = "ROLLBACK TO one;";
}  // namespace

bool SqliteWriter::Open(const std::string& path, store::Sync sync, std::string& why) {
    if (!conn_.Open(path, sync, why) || !checkpointer_.Open(path, sync, why)) return false;
    if (!conn_.Exec("PRAGMA wal_autocheckpoint=0;")) {
        why = conn_.Error();
        return false;
    }
    sqlite3_wal_hook(conn_.db(), &SqliteWriter::OnCommit, this);
    thread_ = std::thread([this] { Loop(); });
    checkpointThread_ = std::thread([this] { Checkpoints(); });
    return true;
}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    logFull_.notify_one();
    // Loop returns only once the queue is empty, so jobs queued before the stop are still run and
    // answered.
    if (thread_.joinable()) thread_.join();
    if (checkpointThread_.joinable()) checkpointThread_.join();
}

// SQLite calls this on the writer's thread after a commit, so it only sets a flag: a log of 1000
// pages wakes the checkpointer, one of 999 does not.
int SqliteWriter::OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto* w = static_cast<SqliteWriter*>(self);
    if (pages >= kCheckpointPages) {
        {
            std::lock_guard lock(w->mutex_);
            w->checkpointDue_ = true;
        }
        w->logFull_.notify_one();
    }
    return SQLITE_OK;
}

// Passive: copies what no reader still needs and never blocks the writer.
void SqliteWriter::Checkpoints() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            logFull_.wait(lock, [this] { return stopping_ || checkpointDue_; });
            if (stopping_) return;
            checkpointDue_ = false;
        }
        sqlite3_wal_checkpoint_v2(checkpointer_.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

Outcome SqliteWriter::Run(const Change& change) {
    Outcome outcome = Outcome::failed;
    Completion done;
    RunThen(change, [&](Outcome o) {
        outcome = o;
        done.Signal();
    });
    done.Wait();
    return outcome;
}

void SqliteWriter::RunThen(Change change, std::function<void(Outcome)> done) {
    {
        std::lock_guard lock(mutex_);
        // Tested under the lock that covers the push, so no job can land after Loop has seen the
        // stop and an empty queue.
        if (!stopping_) {
            queue_.push_back({std::move(change), std::move(done)});
            work_.notify_one();
            return;
        }
    }
    done(Outcome::failed);
}

void SqliteWriter::Loop() {
    std::vector<Job> batch;
    for (;;) {
        if (!TakeBatch(mutex_, work_, queue_, stopping_, kMaxBatch, batch)) return;
        Commit(batch);
        for (Job& j : batch) j.done(j.outcome);
        batch.clear();  // what the answers hold (their connections) goes now, not with the next batch
    }
}

void SqliteWriter::Commit(std::vector<Job>& batch) {
    if (!conn_.Run(kBegin).Done()) return;  // every job stays failed
    size_t ran = 0;
    for (Job& j : batch) {
        if (!conn_.Run(kSavepoint).Done()) break;
        j.outcome = j.change(conn_);
        ++ran;
        // ROLLBACK TO undoes the change but leaves the savepoint open, so the release follows in
        // either case.
        if (j.outcome != Outcome::ok) conn_.Run(kUndo).Done();
        conn_.Run(kRelease).Done();
        // Some errors (a full disk) end the whole transaction.
        if (sqlite3_get_autocommit(conn_.db())) break;
    }
    bool open = !sqlite3_get_autocommit(conn_.db());
    if (open && ran == batch.size() && conn_.Run(kCommit).Done()) return;
    if (!sqlite3_get_autocommit(conn_.db())) conn_.Run(kRollback).Done();
    // No change was kept, so ok becomes failed and other outcomes stand: ok, replayed, ok turns
    // into failed, replayed, failed.
    for (Job& j : batch)
        if (j.outcome == Outcome::ok) j.outcome = Outcome::failed;
}
