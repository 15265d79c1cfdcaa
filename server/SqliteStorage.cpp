/*
 * Stores players, scores and seen signatures in SQLite, with changes going through writer_ and
 * reads through connections taken from readers_. Functions that change data receive the writer's
 * connection in a callback and report an Outcome. Next to the players, score_counts holds how many
 * players have each best score, so a place is found without counting everyone ahead. Any change to
 * a best score must update both tables, or places come out wrong.
 */
#include "SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>

#include "SqliteSchema.h"

using store::Outcome;

namespace {
constexpr const char* kCommit = "COMMIT;";
constexpr const char* kReadBegin = "BEGIN;";
constexpr const char* kRemember = "INSERT INTO seen_signs(sign, at) VALUES(?1, ?2) ON CONFLICT DO NOTHING;";
constexpr const char* kForget = "DELETE FROM seen_signs WHERE at < ?1;";
constexpr const char* kAddPlayer =
    "INSERT INTO players(open_uid, uid, device_id, channel, created) VALUES(?1, ?2, ?3, ?4, ?5);";
// ?5 serves as both created and best_at, and the player starts with one upload.
constexpr const char* kAddScored =
    "INSERT INTO players(open_uid, uid, device_id, channel, created, best, best_at, uploads)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?5, 1);";
constexpr const char* kBestOf = "SELECT best FROM players WHERE open_uid = ?1;";
constexpr const char* kCount = "UPDATE players SET uploads = uploads + 1 WHERE open_uid = ?1;";
constexpr const char* kImprove =
    "UPDATE players SET uploads = uploads + 1, best = ?2, best_at = ?3 WHERE open_uid = ?1;";
// A score its last player has left stays as a row with count 0, which adds nothing to the sum in
// kAbove.
constexpr const char* kLeaveScore = "UPDATE score_counts SET players = players - 1 WHERE score = ?1;";
constexpr const char* kReachScore =
    "INSERT INTO score_counts(score, players) VALUES(?1, 1)"
    " ON CONFLICT(score) DO UPDATE SET players = players + 1;";
constexpr const char* kTotal = "SELECT COALESCE(SUM(uploads), 0) FROM players;";
// open_uid settles ties in score and time, so the order is total. The place and neighbour queries
// use the same order and must change with it.
constexpr const char* kTop =
    "SELECT uid, best, uploads FROM players WHERE best IS NOT NULL"
    " ORDER BY best DESC, best_at, open_uid LIMIT ?1;";
constexpr const char* kOwn = "SELECT uid, uploads, best, best_at FROM players WHERE open_uid = ?1;";
// Adds up one row per distinct score instead of one per player.
constexpr const char* kAbove = "SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE score > ?1;";
// The pair is compared left to right: at equal best_at the smaller open_uid is ahead.
constexpr const char* kTiesAhead =
    "SELECT COUNT(*) FROM players WHERE best = ?1 AND (best_at, open_uid) < (?2, ?3);";
constexpr const char* kSameAbove =
    "SELECT uid, best, uploads FROM players WHERE best = ?1 AND (best_at, open_uid) < (?2, ?3)"
    " ORDER BY best_at DESC, open_uid DESC LIMIT ?4;";
// The board order reversed: the lowest of the higher scores comes first, and within it the latest,
// so LIMIT keeps the nearest rows.
constexpr const char* kHigher =
    "SELECT uid, best, uploads FROM players WHERE best > ?1 ORDER BY best, best_at DESC, open_uid DESC LIMIT ?2;";
constexpr const char* kSameBelow =
    "SELECT uid, best, uploads FROM players WHERE best = ?1 AND (best_at, open_uid) > (?2, ?3)"
    " ORDER BY best_at, open_uid LIMIT ?4;";
constexpr const char* kLower =
    "SELECT uid, best, uploads FROM players WHERE best < ?1 ORDER BY best DESC, best_at, open_uid LIMIT ?2;";

// Rows of uid, best, uploads appended to out; false on an error.
bool Rows(SqliteConn::Use& s, std::vector<store::RankRow>& out) {
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) out.push_back({0, s.Text(0), s.Int(1), s.Int(2)});
    // Only SQLITE_DONE means that the rows are complete; after an error out may already hold some
    // of them.
    return rc == SQLITE_DONE;
}

// A read transaction on a reader connection, so that several queries see
// one state; ended when it goes.
class ReadTx {
public:
    // A plain BEGIN takes no snapshot yet; the first SELECT fixes the state that the later ones
    // see.
    explicit ReadTx(SqliteConn& c) : c_(c), ok_(c.Run(kReadBegin).Done()) {}
    ~ReadTx() {
        if (ok_) c_.Run(kCommit).Done();
    }
    bool ok() const { return ok_; }

private:
    SqliteConn& c_;
    bool ok_;
};

// Records the stamp; ok, replayed or failed.
Outcome Remember(SqliteConn& c, const store::Stamp& stamp) {
    if (!c.Run(kRemember).Bind(1, stamp.sign).Bind(2, stamp.at).Done()) return Outcome::failed;
    // The count belongs to the last finished change on this connection, so it must be read before
    // another one runs. Zero means the signature was already there.
    return c.Changes() == 1 ? Outcome::ok : Outcome::replayed;
}

// Records the signature, reads the old best and then writes the player and the score counts. It
// neither begins nor ends a transaction itself.
Outcome Upload(SqliteConn& c, const store::Stamp& stamp, const std::string& openUid, int64_t score) {
    Outcome r = Remember(c, stamp);
    if (r != Outcome::ok) return r;
    bool known = false, scored = false;
    int64_t best = 0;
    {
        // The block ends the read, and so resets its statement, before the updates run.
        SqliteConn::Use s = c.Run(kBestOf);
        s.Bind(1, openUid);
        int rc = s.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Outcome::failed;
        known = rc == SQLITE_ROW;
        // A player can exist without a score; best is NULL then and must not be read as 0.
        scored = known && !s.Null(0);
        if (scored) best = s.Int(0);
    }
    if (!known) return Outcome::unknownPlayer;
    // An equal score counts as an upload but keeps the old time, so the player does not fall
    // behind others with the same score.
    if (scored && score <= best) return c.Run(kCount).Bind(1, openUid).Done() ? r : Outcome::failed;
    // Going from 50 to 70 takes one player off the count for 50 and adds one to that for 70. A
    // first score has no old count to lower.
    bool ok = c.Run(kImprove).Bind(1, openUid).Bind(2, score).Bind(3, stamp.at).Done() &&
              (!scored || c.Run(kLeaveScore).Bind(1, best).Done()) && c.Run(kReachScore).Bind(1, score).Done();
    return ok ? r : Outcome::failed;
}
}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, int readers, store::Sync sync,
                                                   std::string& why) {
    auto s = std::make_unique<SqliteStorage>();
    // The schema is in place before the first reader opens, so no reader meets missing or old
    // tables.
    if (!s->writer_.Open(path, sync, why) || !SqliteSchema::Prepare(s->writer_.conn(), why)) return nullptr;
    // At least one reader is opened, even when zero or a negative number is asked for.
    for (int i = 0; i < std::max(readers, 1); ++i) {
        auto c = std::make_unique<SqliteConn>();
        if (!c->Open(path, sync, why)) return nullptr;
        // Readers map the file: a large board is read from the page cache
        // the connections share, not copied into each one's own.
        c->Exec("PRAGMA mmap_size=1073741824;");
        s->readers_.Add(std::move(c));
    }
    return s;
}

Outcome SqliteStorage::See(const store::Stamp& stamp) {
    return writer_.Run([&](SqliteConn& c) { return Remember(c, stamp); });
}

// Drops signatures recorded strictly before the given time. The callback speaks in Outcome, so the
// result is turned back into a bool.
bool SqliteStorage::Forget(int64_t before) {
    return writer_.Run([&](SqliteConn& c) {
        return c.Run(kForget).Bind(1, before).Done() ? Outcome::ok : Outcome::failed;
    }) == Outcome::ok;
}

Outcome SqliteStorage::Create(const store::Stamp& stamp, const store::Visitor& v) {
    return writer_.Run([&](SqliteConn& c) {
        Outcome r = Remember(c, stamp);
        if (r == Outcome::ok &&
            !c.Run(kAddPlayer).Bind(1, v.openUid).Bind(2, v.uid).Bind(3, v.deviceId).Bind(4, v.channel).Bind(5, stamp.at).Done())
            r = Outcome::failed;
        return r;
    });
}

Outcome SqliteStorage::RecordUpload(const store::Stamp& stamp, const std::string& openUid, int64_t score) {
    return writer_.Run([&](SqliteConn& c) { return Upload(c, stamp, openUid, score); });
}

void SqliteStorage::RecordUploadThen(store::Stamp stamp, std::string openUid, int64_t score,
                                     std::function<void(Outcome)> done) {
    // The callback owns its copies of the stamp and the id, so it does not depend on the caller's
    // variables when it runs.
    writer_.RunThen([stamp = std::move(stamp), openUid = std::move(openUid), score](SqliteConn& c) {
        return Upload(c, stamp, openUid, score);
    }, std::move(done));
}

// Adds players who already have a score and stops at the first that fails, such as one with a
// taken id. Three players with best 40 leave a count of 3 for 40.
bool SqliteStorage::AddScored(const std::vector<store::ScoredPlayer>& players) {
    return writer_.Run([&](SqliteConn& c) {
        for (const store::ScoredPlayer& p : players) {
            bool ok = c.Run(kAddScored)
                          .Bind(1, p.visitor.openUid)
                          .Bind(2, p.visitor.uid)
                          .Bind(3, p.visitor.deviceId)
                          .Bind(4, p.visitor.channel)
                          .Bind(5, p.at)
                          .Bind(6, p.best)
                          .Done() &&
                      c.Run(kReachScore).Bind(1, p.best).Done();
            if (!ok) return Outcome::failed;
        }
        return Outcome::ok;
    }) == Outcome::ok;
}

std::optional<int64_t> SqliteStorage::TotalUploads() {
    // The connection is declared before the statement, so the statement is reset before the
    // connection goes. The other reads keep this order too.
    auto c = readers_.Take();
    SqliteConn::Use s = c->Run(kTotal);
    // An empty table still gives one row holding 0, so no row at all means an error.
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return s.Int(0);
}

std::optional<std::vector<store::RankRow>> SqliteStorage::Top(int n) {
    auto c = readers_.Take();
    std::vector<store::RankRow> rows;
    SqliteConn::Use s = c->Run(kTop);
    s.Bind(1, int64_t(n));
    if (!Rows(s, rows)) return std::nullopt;
    // The rows come in board order, so the index plus one is the place.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].place = int64_t(i) + 1;
    return rows;
}

std::optional<store::Place> SqliteStorage::PlaceOf(const std::string& openUid) {
    auto c = readers_.Take();
    // Declared after the connection and before the statements, so the transaction ends once they
    // are reset and while the connection is still held.
    ReadTx tx(*c);
    if (!tx.ok()) return std::nullopt;
    store::Place p;
    {
        SqliteConn::Use s = c->Run(kOwn);
        s.Bind(1, openUid);
        int rc = s.Step();
        // No such player is an answer, not an error: the place is returned with known unset, while
        // nullopt is kept for failed reads.
        if (rc == SQLITE_DONE) return p;
        if (rc != SQLITE_ROW) return std::nullopt;
        p.known = true;
        p.openUid = openUid;
        p.uid = s.Text(0);
        p.uploads = s.Int(1);
        // Without a score there is nothing to rank, so place is left as it was.
        if (s.Null(2)) return p;
        p.best = s.Int(2);
        p.bestAt = s.Int(3);
    }
    SqliteConn::Use above = c->Run(kAbove);
    if (above.Bind(1, p.best).Step() != SQLITE_ROW) return std::nullopt;
    SqliteConn::Use ties = c->Run(kTiesAhead);
    if (ties.Bind(1, p.best).Bind(2, p.bestAt).Bind(3, openUid).Step() != SQLITE_ROW) return std::nullopt;
    // With two players on 90, one on 80 and one who reached the same 70 earlier, the place is 3 +
    // 1 + 1 = 5.
    p.place = above.Int(0) + ties.Int(0) + 1;
    return p;
}

// Finds the players next to own, which must be a scored place as PlaceOf returns it: its best,
// bestAt and openUid mark the position to search from. This is a new transaction, so the board may
// have moved since; the places are counted from own.place all the same.
std::optional<store::Neighbours> SqliteStorage::Around(const store::Place& own, int above, int below) {
    auto c = readers_.Take();
    ReadTx tx(*c);
    if (!tx.ok()) return std::nullopt;
    store::Neighbours n;
    // Nearest first: the same score ahead of the player, then higher scores.
    std::vector<store::RankRow> up;
    SqliteConn::Use same = c->Run(kSameAbove);
    same.Bind(1, own.best).Bind(2, own.bestAt).Bind(3, own.openUid).Bind(4, int64_t(above));
    if (!Rows(same, up)) return std::nullopt;
    // Higher scores only fill what the ties left open: with above at 3 and one tie found, at most
    // two more rows are fetched.
    if (int(up.size()) < above) {
        SqliteConn::Use higher = c->Run(kHigher);
        higher.Bind(1, own.best).Bind(2, int64_t(above) - int64_t(up.size()));
        if (!Rows(higher, up)) return std::nullopt;
    }
    // Counts away from the player: for place 5 the nearest row gets 4 and the next 3.
    for (size_t i = 0; i < up.size(); ++i) up[i].place = own.place - 1 - int64_t(i);
    // Reversed into board order, so the best of them comes first.
    n.above.assign(up.rbegin(), up.rend());
    // Below the player the search order is already the board order, so these rows go straight into
    // the result.
    SqliteConn::Use sameBelow = c->Run(kSameBelow);
    sameBelow.Bind(1, own.best).Bind(2, own.bestAt).Bind(3, own.openUid).Bind(4, int64_t(below));
    if (!Rows(sameBelow, n.below)) return std::nullopt;
    // Lower scores are appended after the ties, again only as many as are still wanted.
    if (int(n.below.size()) < below) {
        SqliteConn::Use lower = c->Run(kLower);
        lower.Bind(1, own.best).Bind(2, int64_t(below) - int64_t(n.below.size()));
        if (!Rows(lower, n.below)) return std::nullopt;
    }
    for (size_t i = 0; i < n.below.size(); ++i) n.below[i].place = own.place + 1 + int64_t(i);
    return n;
}

// Tells whether a reader connection can run a statement; no table is read.
bool SqliteStorage::Healthy() {
    auto c = readers_.Take();
    return c->Run("SELECT 1;").Step() == SQLITE_ROW;
}
