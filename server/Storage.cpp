#include "Storage.h"

#include "SqliteStorage.h"

namespace store {
bool IsPostgresAddress(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Storage> OpenStorage(const std::string& db, int connections, std::string& why) {
    if (IsPostgresAddress(db)) {
        why = "PostgreSQL is not built in";
        return nullptr;
    }
    return SqliteStorage::Open(db, connections, why);
}
}  // namespace store
