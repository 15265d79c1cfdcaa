/*
 * Brings a database file to the current table layout before it is used. Prepare reads the stored
 * version inside a write transaction and then accepts the file, refuses it, creates the tables or
 * migrates the old ones. The new version number is written in that same transaction, so a failure
 * leaves the old layout and the old number together.
 */
#include "SqliteSchema.h"

#include <sqlite3.h>

#include "SqliteConn.h"

namespace {
// Players and signatures are keyed tables without a rowid (one b-tree each);
// the signatures' time index serves the prune, the rank index the board.
constexpr const char* kCreate =
    "CREATE TABLE players ("
    " open_uid TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, device_id TEXT NOT NULL,"
    " channel TEXT NOT NULL, created INTEGER NOT NULL,"
    " best INTEGER, best_at INTEGER, uploads INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
    "CREATE INDEX players_rank ON players(best DESC, best_at, open_uid);"
    "CREATE TABLE score_counts (score INTEGER PRIMARY KEY, players INTEGER NOT NULL);"
    "CREATE TABLE seen_signs (sign TEXT PRIMARY KEY, at INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE INDEX seen_at ON seen_signs(at);";

// The first schema kept seconds; now times are microseconds.
constexpr const char* kFromFirst =
    "ALTER TABLE players RENAME TO players_old;"
    "ALTER TABLE seen_signs RENAME TO seen_signs_old;"
    "DROP INDEX IF EXISTS players_best;"
    "DROP INDEX IF EXISTS seen_at;";
// Runs after kCreate, as it fills the new tables from the renamed ones. Seconds become
// microseconds, so 1700 turns into 1,700,000,000, and score_counts is built from the copied best
// scores.
constexpr const char* kCopyFirst =
    "INSERT INTO players(open_uid, uid, device_id, channel, created, best, best_at, uploads)"
    " SELECT open_uid, uid, device_id, channel, created * 1000000, best, best_at * 1000000, uploads"
    " FROM players_old;"
    "INSERT INTO seen_signs(sign, at) SELECT sign, at * 1000000 FROM seen_signs_old;"
    "INSERT INTO score_counts(score, players)"
    " SELECT best, COUNT(*) FROM players WHERE best IS NOT NULL GROUP BY best;"
    "DROP TABLE players_old;"
    "DROP TABLE seen_signs_old;";

int Version(SqliteConn& conn) {
    SqliteConn::Use s = conn.Run("PRAGMA user_version;");
    // No row means the read failed; -1 cannot be mistaken for 0, the number of a file that never
    // had one set.
    return s.Step() == SQLITE_ROW ? int(s.Int(0)) : -1;
}

bool HasPlayers(SqliteConn& conn) {
    SqliteConn::Use s = conn.Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'players';");
    return s.Step() == SQLITE_ROW;
}

bool SetVersion(SqliteConn& conn) {
    return conn.Exec(("PRAGMA user_version = " + std::to_string(SqliteSchema::kVersion) + ";").c_str());
}
}  // namespace

namespace SqliteSchema {
bool Prepare(SqliteConn& conn, std::string& why) {
    // The write lock is held before the version is read, so two servers starting together cannot
    // both create or migrate.
    if (!conn.Exec("BEGIN IMMEDIATE;")) {
        why = conn.Error();
        return false;
    }
    int version = Version(conn);
    bool ok = true;
    if (version == kVersion) {
    } else if (version < 0) {
        ok = false;
    } else if (version > kVersion) {
        why = "schema version " + std::to_string(version) + " is newer than this server's " + std::to_string(kVersion);
        ok = false;
    } else if (!HasPlayers(conn)) {
        ok = conn.Exec(kCreate) && SetVersion(conn);
    } else {
        // The order matters: the old tables and the index named seen_at must give up their names
        // before kCreate can use them.
        ok = conn.Exec(kFromFirst) && conn.Exec(kCreate) && conn.Exec(kCopyFirst) && SetVersion(conn);
    }
    if (!ok || !conn.Exec("COMMIT;")) {
        // The error text is read before the rollback, which would replace it. A reason set above
        // is kept.
        if (why.empty()) why = conn.Error();
        conn.Exec("ROLLBACK;");
        return false;
    }
    return true;
}
}  // namespace SqliteSchema
