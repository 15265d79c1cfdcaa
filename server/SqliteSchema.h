#pragma once
#include <string>

class SqliteConn;

// The server's tables on SQLite, versioned with PRAGMA user_version: a new
// file gets the current schema; the first one (no version) is migrated in
// one transaction; a newer one is refused.
namespace SqliteSchema {
constexpr int kVersion = 2;
bool Prepare(SqliteConn& conn, std::string& why);
}  // namespace SqliteSchema
