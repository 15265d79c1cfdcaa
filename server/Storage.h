#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the API needs from a database, in three parts. Every backend keeps
// them in one database so that a request's signature and its change commit
// together: a replay, or a refused request, changes nothing.
namespace store {

enum class Outcome { ok, replayed, unknownPlayer, failed };

// The request a change comes from: its signature and the server's time (µs).
struct Stamp {
    std::string sign;
    int64_t at = 0;
};

struct Visitor {
    std::string openUid, uid, deviceId, channel;
};

struct RankRow {
    int64_t place = 0;  // 1-based
    std::string uid;
    int64_t best = 0;
    int64_t uploads = 0;
};

struct Place {
    bool known = false;
    std::string uid;
    int64_t uploads = 0;
    int64_t place = 0;  // 0 while the player has no score
    int64_t best = 0;
    int64_t bestAt = 0;
    std::string openUid;
};

// The players just ahead of and just behind one, each in place order.
struct Neighbours {
    std::vector<RankRow> above, below;
};

// Signatures seen recently.
class ReplayGuard {
public:
    virtual ~ReplayGuard() = default;
    // Records a signature whose request changes nothing else.
    virtual Outcome See(const Stamp& stamp) = 0;
    // Forgets the signatures recorded before `before` (µs).
    virtual bool Forget(int64_t before) = 0;
};

// A player with a best score already, for bulk loads.
struct ScoredPlayer {
    Visitor visitor;
    int64_t best = 0;
    int64_t at = 0;  // when the best was reached (µs)
};

class Players {
public:
    virtual ~Players() = default;
    // Records the stamp and the new visitor in one transaction.
    virtual Outcome Create(const Stamp& stamp, const Visitor& visitor) = 0;
    // Records the stamp and counts the upload, keeping the best score; the
    // time a best is first reached orders ties.
    virtual Outcome RecordUpload(const Stamp& stamp, const std::string& openUid, int64_t score) = 0;
    // The same without waiting: done gets the outcome once, on the thread
    // that committed the upload (at once on this one when it cannot be
    // queued). It must not block.
    virtual void RecordUploadThen(Stamp stamp, std::string openUid, int64_t score,
                                  std::function<void(Outcome)> done) = 0;
    virtual std::optional<int64_t> TotalUploads() = 0;
    // Adds players with one upload each in one transaction; false (nothing
    // added) on failure.
    virtual bool AddScored(const std::vector<ScoredPlayer>& players) = 0;
};

// Ordered by best descending, then by who reached it first.
class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual std::optional<std::vector<RankRow>> Top(int n) = 0;
    virtual std::optional<Place> PlaceOf(const std::string& openUid) = 0;
    // Up to `above` and `below` players around one that has a place.
    virtual std::optional<Neighbours> Around(const Place& own, int above, int below) = 0;
};

class Storage : public ReplayGuard, public Players, public Leaderboard {
public:
    // The database answers.
    virtual bool Healthy() = 0;
};

// How far an answered change survives a crash. Either way a crash of the
// server process loses nothing answered and no crash corrupts the database.
enum class Sync {
    // A crash of the OS (or of PostgreSQL's own server) may lose the last
    // commits: SQLite's WAL with synchronous=NORMAL, PostgreSQL's
    // synchronous_commit=off.
    normal,
    // Every answered change is on disk first: synchronous=FULL,
    // synchronous_commit=on.
    full,
};

// "postgresql://…" or "postgres://…": PostgreSQL; anything else: a SQLite
// file. connections: how many requests may use it at once.
std::unique_ptr<Storage> OpenStorage(const std::string& db, int connections, std::string& why,
                                     Sync sync = Sync::normal);
bool IsPostgresAddress(const std::string& db);
// The address as it may be shown: a password in it replaced by "***".
std::string Printable(const std::string& db);

}  // namespace store
