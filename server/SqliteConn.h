#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Storage.h"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite connection in WAL mode. Statements are prepared on first use
// and kept for the connection's life.
class SqliteConn {
public:
    // A kept statement in use; reset (bindings cleared) when it goes.
    class Use {
    public:
        explicit Use(sqlite3_stmt* s) : s_(s) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        Use& Bind(int i, const std::string& v);
        Use& Bind(int i, int64_t v);
        int Step();  // SQLITE_ROW, SQLITE_DONE or an error
        bool Done();  // stepped to the end without an error
        int64_t Int(int col) const;
        bool Null(int col) const;
        std::string Text(int col) const;

    private:
        sqlite3_stmt* s_;
    };

    SqliteConn() = default;
    ~SqliteConn();
    SqliteConn(const SqliteConn&) = delete;
    SqliteConn& operator=(const SqliteConn&) = delete;

    bool Open(const std::string& path, store::Sync sync, std::string& why);
    // sql: a constant; its address keys the kept statement.
    Use Run(const char* sql);
    bool Exec(const char* sql);
    int64_t Changes() const;
    std::string Error() const;
    sqlite3* db() { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> kept_;
};
