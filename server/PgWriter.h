#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PgConn.h"
#include "Storage.h"
#include "TakeBatch.h"

// Uploads on PostgreSQL with group commit: each of its lanes, a connection with a
// thread of its own, takes the uploads waiting at that moment and runs them in
// one transaction sent in one round trip (BEGIN, a many-row statement per
// round, COMMIT); each statement moves its score counts in score order. The
// counts of a score are split over kShards rows (a place sums them) and each
// batch moves those of the next shard, so the writers of several servers
// seldom wait for each other's rows. The first lane takes whatever waits;
// another only a larger group, one that gathered while the others were
// busy (a commit waiting for the disk, a long batch).
// Each upload is answered only after its transaction commits, by the lane
// that ran it. When the
// transaction fails as a whole (a deadlock with another server, a statement
// error), each upload of it is run again on its own.
class PgWriter {
public:
    PgWriter() = default;
    ~PgWriter();
    PgWriter(const PgWriter&) = delete;
    PgWriter& operator=(const PgWriter&) = delete;

    // settings: as PgConn::Open's, for every writing connection; lanes: how
    // many, 1 to kShards.
    bool Open(const std::string& address, const std::vector<PgConn::Statement>& statements,
              const std::vector<std::string>& settings, int lanes, std::string& why);
    store::Outcome Upload(const store::Stamp& stamp, const std::string& openUid, int64_t score);
    // Queues the upload; a lane calls done with its outcome after the commit.
    void UploadThen(store::Stamp stamp, std::string openUid, int64_t score, std::function<void(store::Outcome)> done);

    static constexpr size_t kMaxBatch = 256;
    // A lane past the first takes a batch only when this many wait: a few
    // uploads are gathered by the first, so batches stay large.
    static constexpr size_t kLeastForMore = 8;
    static constexpr int kShards = 8;
    static constexpr std::chrono::seconds kReplanEvery{1};
    // The statements an upload needs, to prepare on every connection.
    static const std::vector<PgConn::Statement>& Statements();
    // One upload in a transaction of its own.
    static store::Outcome UploadAlone(PgConn& conn, const store::Stamp& stamp, const std::string& openUid,
                                      int64_t score, int shard);

private:
    struct Job {
        store::Stamp stamp;
        std::string openUid;
        int64_t score = 0;
        std::function<void(store::Outcome)> done;
        store::Outcome outcome = store::Outcome::failed;
    };
    // A connection and its thread; shard is the one its next batch moves;
    // least: the jobs that must wait before it takes a batch.
    struct Lane {
        PgConn conn;
        int shard = 0;
        size_t least = 1;
        std::condition_variable work;
        std::thread thread;
    };
    void Loop(Lane& lane);
    static std::vector<std::vector<size_t>> Rounds(const std::vector<Job>& batch);
    // False when the batch surely did not commit (its jobs untouched).
    static bool Together(Lane& lane, std::vector<Job>& batch);

    std::mutex mutex_;
    std::vector<Job> queue_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Lane>> lanes_;
};
