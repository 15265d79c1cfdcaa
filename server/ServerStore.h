#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The server's durable state on SQLite in WAL mode: players (identity, the
// device they came from, best score, upload count) and the signatures seen
// recently (replay guard). One connection, one lock; every statement is
// parameterised; every change is one transaction.
class ServerStore {
public:
    struct RankRow {
        std::string uid;
        int64_t best = 0;
        int64_t uploads = 0;
    };
    struct Place {
        int64_t place = 0;  // 1-based; 0 when the player has no score yet
        int64_t best = 0;
        int64_t uploads = 0;
        bool known = false;
        std::string uid;
    };
    enum class Outcome { ok, replayed, unknownPlayer, failed };

    ~ServerStore();
    bool Open(const std::string& path, std::string& why);

    // Records the signature (refusing one seen before) and runs the change in
    // the same transaction, so a replay never changes anything.
    Outcome NewVisitor(const std::string& sign, int64_t now, const std::string& deviceId, const std::string& channel,
                       std::string& openUid, std::string& uid);
    Outcome UploadScore(const std::string& sign, int64_t now, const std::string& openUid, int64_t score);
    Outcome SeeOnly(const std::string& sign, int64_t now);

    std::vector<RankRow> Top(int n);
    Place PlaceOf(const std::string& openUid);
    int64_t UploadsOf(const std::string& openUid);
    int64_t TotalUploads();
    // The database answers a read of the players' table.
    bool Reachable();

private:
    bool Exec(const char* sql);
    Outcome Remember(const std::string& sign, int64_t now);
    void Prune(int64_t now);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    int64_t sinceSweep_ = 0;
};

// 2 * bytes random bytes as lowercase hex, from the system's CSPRNG.
std::optional<std::string> RandomHex(size_t bytes);
