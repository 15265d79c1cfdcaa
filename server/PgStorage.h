#pragma once
#include <memory>
#include <string>

#include "PgConn.h"
#include "PgWriter.h"
#include "Pool.h"
#include "Storage.h"

// The storage on PostgreSQL: a pool of connections, each with every
// statement prepared, and a writer that commits concurrent uploads together.
// Every other change is one statement, so it commits or not as a whole; the
// signature is a unique key, so servers sharing the database refuse a replay
// that reaches two of them at once.
class PgStorage : public store::Storage {
public:
    static std::unique_ptr<PgStorage> Open(const std::string& address, int connections, store::Sync sync,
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
    Pool<PgConn> pool_;
    PgWriter writer_;
};
