#pragma once
#include <string>

class PgConn;

// The server's tables on PostgreSQL, versioned in whiskbot_schema: an empty
// database gets the current schema in one transaction, an older one is
// migrated in one; a newer one is refused. Servers starting together may race to create it: the loser's
// transaction fails and it looks again.
namespace PgSchema {
constexpr int kVersion = 2;
bool Prepare(PgConn& conn, std::string& why);
}  // namespace PgSchema
