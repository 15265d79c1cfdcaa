#include "Storage.h"

#include "PgStorage.h"
#include "SqliteStorage.h"

namespace store {
bool IsPostgresAddress(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Storage> OpenStorage(const std::string& db, int connections, std::string& why) {
    if (IsPostgresAddress(db)) return PgStorage::Open(db, connections, why);
    return SqliteStorage::Open(db, connections, why);
}
}  // namespace store
