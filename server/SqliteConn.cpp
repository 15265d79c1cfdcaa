/*
 * Wraps one SQLite connection and a cache of its prepared statements. Run finds or prepares a
 * statement and lends it out as a Use, which binds, steps and reads it and resets it at the end of
 * its scope. A Use must therefore end before its connection does.
 */
#include "SqliteConn.h"

#include <sqlite3.h>

SqliteConn::Use::~Use() {
    if (!s_) return;
    // Without the reset a statement stopped on a row would keep its read open, and its next user
    // could not bind new values.
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
}

SqliteConn::Use& SqliteConn::Use::Bind(int i, const std::string& v) {
    if (s_) sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteConn::Use& SqliteConn::Use::Bind(int i, int64_t v) {
    if (s_) sqlite3_bind_int64(s_, i, v);
    return *this;
}

int SqliteConn::Use::Step() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
bool SqliteConn::Use::Done() { return Step() == SQLITE_DONE; }
int64_t SqliteConn::Use::Int(int col) const { return sqlite3_column_int64(s_, col); }
bool SqliteConn::Use::Null(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
std::string SqliteConn::Use::Text(int col) const {
    const unsigned char* t = sqlite3_column_text(s_, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

SqliteConn::~SqliteConn() {
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has some.
    for (auto& [sql, s] : kept_) sqlite3_finalize(s);
    if (db_) sqlite3_close(db_);
}

bool SqliteConn::Open(const std::string& path, store::Sync sync, std::string& why) {
    // NOMUTEX drops SQLite's own locking, so one connection must not be used by two threads at
    // once.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL: a killed process loses nothing committed; FULL also flushes the
    // log at every commit, NORMAL only at checkpoints.
    const char* level = sync == store::Sync::full ? "PRAGMA synchronous=FULL;" : "PRAGMA synchronous=NORMAL;";
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec(level)) {
        why = Error();
        return false;
    }
    return true;
}

SqliteConn::Use SqliteConn::Run(const char* sql) {
    // The lookup compares addresses, not text. Two live Uses of the same constant would share one
    // statement and disturb each other.
    auto it = kept_.find(sql);
    if (it != kept_.end()) return Use(it->second);
    sqlite3_stmt* s = nullptr;
    // A failed prepare is not kept, so the next Run tries again; the null Use reports SQLITE_ERROR
    // when stepped.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return Use(nullptr);
    kept_[sql] = s;
    return Use(s);
}

bool SqliteConn::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
int64_t SqliteConn::Changes() const { return sqlite3_changes64(db_); }
std::string SqliteConn::Error() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }
