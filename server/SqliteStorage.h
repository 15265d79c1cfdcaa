#pragma once
#include <memory>
#include <string>

#include "Pool.h"
#include "SqliteConn.h"
#include "SqliteWriter.h"
#include "Storage.h"

// The storage on one SQLite file in WAL mode: one writing connection with
// group commit (IMMEDIATE transactions, which also order writers of other
// processes) and a pool of reading connections.
class SqliteStorage : public store::Storage {
public:
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, int readers, store::Sync sync,
                                               std::string& why);

    store::Outcome See(const store::Stamp& stamp) override;
    bool Forget(int64_t before) override;
    store::Outcome Create(const store::Stamp& stamp, const store::Visitor& visitor) override;
    store::Outcome RecordUpload(const store::Stamp& stamp, const std::string& openUid, int64_t score) override;
    void RecordUploadThen(store::Stamp stamp, std::string openUid, int64_t score,
                          std::function<void(store::Outcome)> done) override;
    std::optional<int64_t> TotalUploads() override;
    bool AddScored(const std::vector<store::ScoredPlayer>& players) override;
    std::optional<std::vector<store::RankRow>> Top(int n) override;
    std::optional<store::Place> PlaceOf(const std::string& openUid) override;
    std::optional<store::Neighbours> Around(const store::Place& own, int above, int below) override;
    bool Healthy() override;

private:
    SqliteWriter writer_;
    Pool<SqliteConn> readers_;
};
