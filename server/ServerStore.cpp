/*
 * Keeps players and seen signatures in one SQLite file behind one connection. The public calls
 * other than Open take mutex_ before touching the database, while Exec, Remember and Prune take no
 * lock and rely on their caller. A change prunes old signatures, records its own signature and
 * then edits the player, with the last two in one transaction. Open must succeed before the other
 * calls. Times are in seconds here.
 */
#include "ServerStore.h"

#include <openssl/rand.h>
#include <sqlite3.h>

namespace {
// A prepared statement freed on scope exit.
class Stmt {
public:
    // A failed prepare leaves s_ null. Step then reports SQLITE_ERROR, so callers need only check
    // the result of Step.
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool ok() const { return s_ != nullptr; }
    Stmt& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so v may go before the statement is
        // stepped.
        sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Bind(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    int Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
    int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
    bool Null(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(s_, col);
        // The column's memory belongs to SQLite and lasts only until the next step, so it is
        // copied here; NULL reads as an empty string.
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Signatures older than this can no longer pass the clock check.
constexpr int64_t kSignMemorySeconds = 20 * 60;
}  // namespace

std::optional<std::string> RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), int(buf.size())) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : buf) {
        // The high half of the byte comes first: 0xAF gives "af", and 16 bytes give 32 characters.
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

ServerStore::~ServerStore() {
    if (db_) sqlite3_close(db_);
}

bool ServerStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool ServerStore::Open(const std::string& path, std::string& why) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the error text, and
        // the destructor closes it.
        why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    // A lock held by another connection is waited for up to two seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL with NORMAL sync: a killed process loses nothing committed.
    bool ok = Exec("PRAGMA journal_mode=WAL;") && Exec("PRAGMA synchronous=NORMAL;") &&
              Exec("CREATE TABLE IF NOT EXISTS players ("
                   " open_uid TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, device_id TEXT NOT NULL,"
                   " channel TEXT NOT NULL, created INTEGER NOT NULL,"
                   " best INTEGER, best_at INTEGER, uploads INTEGER NOT NULL DEFAULT 0);") &&
              Exec("CREATE INDEX IF NOT EXISTS players_best ON players(best DESC, best_at ASC);") &&
              Exec("CREATE TABLE IF NOT EXISTS seen_signs (sign TEXT PRIMARY KEY, at INTEGER NOT NULL);") &&
              Exec("CREATE INDEX IF NOT EXISTS seen_at ON seen_signs(at);");
    if (!ok) why = sqlite3_errmsg(db_);
    return ok;
}

ServerStore::Outcome ServerStore::Remember(const std::string& sign, int64_t now) {
    Stmt s(db_, "INSERT OR IGNORE INTO seen_signs(sign, at) VALUES(?, ?);");
    if (s.Bind(1, sign).Bind(2, now).Step() != SQLITE_DONE) return Outcome::failed;
    // A signature already in the table makes the insert do nothing, so zero changed rows means a
    // replay.
    return sqlite3_changes(db_) == 1 ? Outcome::ok : Outcome::replayed;
}

void ServerStore::Prune(int64_t now) {
    // Counts calls and sweeps on the thousandth, so most requests skip the delete. The counter has
    // no protection of its own; callers hold mutex_.
    if (++sinceSweep_ < 1000) return;
    sinceSweep_ = 0;
    Stmt s(db_, "DELETE FROM seen_signs WHERE at < ?;");
    // Twenty minutes spans both sides of the ten-minute window: a request stamped ten minutes
    // ahead of the clock stays acceptable for twenty more. With now at 5000, rows from before 3800
    // go.
    s.Bind(1, now - kSignMemorySeconds).Step();
}

ServerStore::Outcome ServerStore::SeeOnly(const std::string& sign, int64_t now) {
    std::lock_guard lock(mutex_);
    Prune(now);
    return Remember(sign, now);
}

ServerStore::Outcome ServerStore::NewVisitor(const std::string& sign, int64_t now, const std::string& deviceId,
                                             const std::string& channel, std::string& openUid, std::string& uid) {
    // The random ids are drawn before the lock is taken, so other callers do not wait for them.
    std::optional<std::string> o = RandomHex(16), u = RandomHex(8);
    if (!o || !u) return Outcome::failed;
    std::lock_guard lock(mutex_);
    Prune(now);
    // IMMEDIATE takes the write lock at once, so a busy database shows here and not halfway
    // through the change.
    if (!Exec("BEGIN IMMEDIATE;")) return Outcome::failed;
    Outcome r = Remember(sign, now);
    if (r == Outcome::ok) {
        Stmt s(db_, "INSERT INTO players(open_uid, uid, device_id, channel, created) VALUES(?, ?, ?, ?, ?);");
        if (s.Bind(1, *o).Bind(2, *u).Bind(3, deviceId).Bind(4, channel).Bind(5, now).Step() != SQLITE_DONE)
            r = Outcome::failed;
    }
    if (r != Outcome::ok || !Exec("COMMIT;")) {
        // The rollback also takes back the signature recorded above, so after a failure the same
        // request can be sent again.
        Exec("ROLLBACK;");
        return r == Outcome::ok ? Outcome::failed : r;
    }
    // The caller's ids are set only after the commit; on any other outcome they stay untouched.
    openUid = *o;
    uid = *u;
    return Outcome::ok;
}

ServerStore::Outcome ServerStore::UploadScore(const std::string& sign, int64_t now, const std::string& openUid,
                                              int64_t score) {
    std::lock_guard lock(mutex_);
    Prune(now);
    if (!Exec("BEGIN IMMEDIATE;")) return Outcome::failed;
    Outcome r = Remember(sign, now);
    if (r == Outcome::ok) {
        // SQLite works out all right-hand sides from the old row, so both CASEs see the old best.
        // With best 50 set at 100, a 70 at 200 gives best 70 and best_at 200; another 50 raises
        // only uploads.
        Stmt s(db_,
               "UPDATE players SET uploads = uploads + 1,"
               " best_at = CASE WHEN best IS NULL OR ?1 > best THEN ?2 ELSE best_at END,"
               " best = CASE WHEN best IS NULL OR ?1 > best THEN ?1 ELSE best END"
               " WHERE open_uid = ?3;");
        if (s.Bind(1, score).Bind(2, now).Bind(3, openUid).Step() != SQLITE_DONE)
            r = Outcome::failed;
        else if (sqlite3_changes(db_) != 1)
            r = Outcome::unknownPlayer;
    }
    if (r != Outcome::ok) {
        // An unknown player's upload still used up its signature.
        if (r == Outcome::unknownPlayer && Exec("COMMIT;")) return r;
        Exec("ROLLBACK;");
        return r;
    }
    if (!Exec("COMMIT;")) {
        Exec("ROLLBACK;");
        return Outcome::failed;
    }
    return Outcome::ok;
}

std::vector<ServerStore::RankRow> ServerStore::Top(int n) {
    std::lock_guard lock(mutex_);
    std::vector<RankRow> rows;
    // Among equal scores the one reached earlier comes first; players without a score are left
    // out.
    Stmt s(db_, "SELECT uid, best, uploads FROM players WHERE best IS NOT NULL ORDER BY best DESC, best_at ASC LIMIT ?;");
    s.Bind(1, int64_t(n));
    while (s.Step() == SQLITE_ROW) rows.push_back({s.Text(0), s.Int(1), s.Int(2)});
    return rows;
}

ServerStore::Place ServerStore::PlaceOf(const std::string& openUid) {
    std::lock_guard lock(mutex_);
    Place p;
    Stmt s(db_, "SELECT best, best_at, uploads, uid FROM players WHERE open_uid = ?;");
    s.Bind(1, openUid);
    if (s.Step() != SQLITE_ROW) return p;
    p.known = true;
    p.uploads = s.Int(2);
    p.uid = s.Text(3);
    // A player without a score is known, with uploads and uid filled in, but keeps place 0.
    if (s.Null(0)) return p;
    p.best = s.Int(0);
    int64_t at = s.Int(1);
    Stmt ahead(db_, "SELECT COUNT(*) FROM players WHERE best > ?1 OR (best = ?1 AND best_at < ?2);");
    ahead.Bind(1, p.best).Bind(2, at);
    // The place is one more than the number of players ahead. With 90, 70 at time 100 and 70 at
    // time 200, the last has two ahead and gets place 3. Equal score and time share a place.
    if (ahead.Step() == SQLITE_ROW) p.place = ahead.Int(0) + 1;
    return p;
}

int64_t ServerStore::UploadsOf(const std::string& openUid) {
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT uploads FROM players WHERE open_uid = ?;");
    s.Bind(1, openUid);
    // Zero stands for an unknown player and for a failed read alike.
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

int64_t ServerStore::TotalUploads() {
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT COALESCE(SUM(uploads), 0) FROM players;");
    return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

bool ServerStore::Reachable() {
    std::lock_guard lock(mutex_);
    Stmt s(db_, "SELECT 1 FROM players LIMIT 1;");
    int rc = s.Step();
    // An empty table gives SQLITE_DONE at once, which still proves that the read worked.
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}
