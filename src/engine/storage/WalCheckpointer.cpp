#include "engine/storage/WalCheckpointer.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <string>

#include "engine/core/Log.h"

bool WalCheckpointer::Start(sqlite3* writer, const std::string& path) {
    Stop();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::Error("settings: cannot open a checkpoint connection: " + std::string(db_ ? sqlite3_errmsg(db_) : "no memory"));
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A connection knows the file is in WAL mode only once it has read it.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // The restarting checkpoint waits for the writer's commit to end, in
    // short steps; the writer does not wait for it.
    sqlite3_busy_handler(db_, &WalCheckpointer::OnBusy, nullptr);
    writer_ = writer;
    stop_ = pending_ = false;
    thread_ = std::thread([this] { Run(); });
    // Replaces SQLite's own automatic checkpoint, which runs inside a commit.
    sqlite3_wal_hook(writer_, &WalCheckpointer::OnCommit, this);
    return true;
}

void WalCheckpointer::Stop() {
    if (writer_) sqlite3_wal_autocheckpoint(writer_, 1000);  // back to the writer's own
    writer_ = nullptr;
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    if (failures_ > 0)
        Log::Error("settings: " + std::to_string(failures_) + " checkpoints failed; the writer checkpoints at close");
    failures_ = 0;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int WalCheckpointer::checkpoints() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return checkpoints_;
}

namespace {
std::atomic<int> g_busySteps{WalCheckpointer::kBusySteps};
}  // namespace

void WalCheckpointer::SetBusySteps(int steps) { g_busySteps = steps > 0 ? steps : kBusySteps; }

int WalCheckpointer::OnBusy(void*, int tries) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return tries < g_busySteps.load(std::memory_order_relaxed);
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto* c = static_cast<WalCheckpointer*>(self);
    c->lastCommit_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (pages < kWalPages) return SQLITE_OK;
    bool urgent = pages >= kMaxWalPages;
    {
        std::lock_guard<std::mutex> lock(c->mutex_);
        if (c->pending_ && (c->urgent_ || !urgent)) return SQLITE_OK;
        c->pending_ = true;
        c->urgent_ = urgent;
    }
    c->wake_.notify_one();
    return SQLITE_OK;
}

bool WalCheckpointer::Quiet() const {
    auto last = Clock::time_point(Clock::duration(lastCommit_.load(std::memory_order_relaxed)));
    return Clock::now() - last >= kQuiet;
}

void WalCheckpointer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (stop_) return;
        // A checkpoint syncs the files, and a commit meanwhile can wait in
        // the file system for that sync: so it waits for a pause in the
        // writes, unless the log has reached its bound.
        while (!stop_ && !urgent_ && !Quiet()) wake_.wait_for(lock, kQuiet);
        if (stop_) return;
        pending_ = urgent_ = false;
        lock.unlock();
        // Again at once while the writer added to the log meanwhile: the log
        // starts from the top again only once it has all been copied.
        int rc = SQLITE_OK, log = 0, copied = 0, rounds = 0;
        do {
            rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
        } while (rc == SQLITE_OK && copied < log && ++rounds < 100 && Quiet());
        // Only past the hard bound is the writer turned away (the restart
        // waits for its commit, and its next writes wait in memory meanwhile).
        if (rc == SQLITE_OK && log >= kMaxWalPages && !Quiet())
            rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &log, &copied);
        lock.lock();
        ++checkpoints_;
        // Writes came back before all was copied: again at the next pause.
        if (rc == SQLITE_OK && copied < log) pending_ = true;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) ++failures_;
    }
}
