/*
 * Brings the database to the current schema before anything else uses it. Prepare repeats Attempt,
 * which reads the version, then creates or migrates the tables inside a transaction that also
 * writes the new version. A failed attempt rolls back and looks again after a pause, since another
 * server may have finished the work meanwhile; a newer schema ends the loop at once.
 */
#include "PgSchema.h"

#include <chrono>
#include <thread>

#include "PgConn.h"

namespace {
// The version row is written in the same transaction as the tables, so a version of 2 implies that
// they exist. players_rank has the order of the ranking: highest best first, then the earlier
// best_at, then open_uid. best stays NULL until a player has a score.
constexpr const char* kCreate =
    "CREATE TABLE players ("
    " open_uid TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, device_id TEXT NOT NULL, channel TEXT NOT NULL,"
    " created BIGINT NOT NULL, best BIGINT, best_at BIGINT, prev_best BIGINT, uploads BIGINT NOT NULL DEFAULT 0);"
    "CREATE INDEX players_rank ON players (best DESC, best_at, open_uid);"
    "CREATE TABLE score_tallies (score BIGINT NOT NULL, shard INT NOT NULL, players BIGINT NOT NULL,"
    " PRIMARY KEY (score, shard));"
    "CREATE TABLE seen_signs (sign TEXT PRIMARY KEY, at BIGINT NOT NULL);"
    "CREATE INDEX seen_at ON seen_signs (at);"
    "INSERT INTO whiskbot_schema (version) VALUES (2);";

// Version 1 kept one count row per score; its counts become shard 0.
constexpr const char* kFrom1 =
    "CREATE TABLE score_tallies (score BIGINT NOT NULL, shard INT NOT NULL, players BIGINT NOT NULL,"
    " PRIMARY KEY (score, shard));"
    "INSERT INTO score_tallies (score, shard, players) SELECT score, 0, players FROM score_counts;"
    "DROP TABLE score_counts;"
    "UPDATE whiskbot_schema SET version = 2;";

// -1: no version table yet; 0: the table without a row; else the version.
int Version(PgConn& conn, std::string& why) {
    // Asks the catalogue first, because selecting from a missing table would be an error. -2 means
    // that a query failed, with the reason in why.
    PgConn::Result r = conn.Exec(
        "SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'whiskbot_schema'"
        " AND table_schema = current_schema();");
    if (!r.ok()) {
        why = r.Error();
        return -2;
    }
    if (r.Int(0, 0) == 0) return -1;
    PgConn::Result v = conn.Exec("SELECT COALESCE(MAX(version), 0) FROM whiskbot_schema;");
    if (!v.ok()) {
        why = v.Error();
        return -2;
    }
    return int(v.Int(0, 0));
}

enum class Step { done, again, refused };

// One attempt; again with why when it failed (another server may have won).
Step Attempt(PgConn& conn, std::string& why) {
    int version = Version(conn, why);
    if (version == -2) return Step::again;
    if (version == PgSchema::kVersion) return Step::done;
    if (version > PgSchema::kVersion) {
        why = "schema version " + std::to_string(version) + " is newer than this server's " +
              std::to_string(PgSchema::kVersion);
        return Step::refused;
    }
    if (!conn.Exec("BEGIN;").ok()) {
        why = conn.Error();
        return Step::again;
    }
    // Only version -1 lacks the version table; SELECT 1 stands in as a harmless success for 0 and
    // 1. Version 0 then gets kCreate, version 1 gets kFrom1.
    PgConn::Result made = conn.Exec(version == -1 ? "CREATE TABLE whiskbot_schema (version INT NOT NULL);" : "SELECT 1;");
    PgConn::Result r = made.ok() ? conn.Exec(version == 1 ? kFrom1 : kCreate) : std::move(made);
    if (!r.ok() || !conn.Exec("COMMIT;").ok()) {
        // Read before the ROLLBACK, which would replace the connection's error text.
        why = r.ok() ? conn.Error() : r.Error();
        conn.Exec("ROLLBACK;");
        return Step::again;
    }
    return Step::done;
}
}  // namespace

namespace PgSchema {
bool Prepare(PgConn& conn, std::string& why) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        why.clear();
        Step step = Attempt(conn, why);
        if (step != Step::again) return step == Step::done;
        // The pauses grow from 25 ms to 500 ms, 5.25 s in all over 20 failed attempts. why keeps
        // the last reason.
        std::this_thread::sleep_for(std::chrono::milliseconds(25 * (attempt + 1)));
    }
    return false;
}
}  // namespace PgSchema
