/*
 * Picks the backend by the address prefix and masks the password of an address that is to be
 * shown.
 */
#include "Storage.h"

#include "PgStorage.h"
#include "SqliteStorage.h"

namespace store {
bool IsPostgresAddress(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::string Printable(const std::string& db) {
    if (!IsPostgresAddress(db)) return db;
    size_t from = db.find("://") + 3;
    size_t at = db.find('@', from), end = db.find_first_of("/?", from);
    if (at == std::string::npos || (end != std::string::npos && end < at)) return db;
    size_t colon = db.find(':', from);
    // A colon after the '@' belongs to the port, so there is no password to hide.
    if (colon == std::string::npos || colon > at) return db;
    // Keeps the text through the colon and from the '@' on: u:pw@h becomes u:***@h.
    return db.substr(0, colon + 1) + "***" + db.substr(at);
}

std::unique_ptr<Storage> OpenStorage(const std::string& db, int connections, std::string& why, Sync sync) {
    if (IsPostgresAddress(db)) return PgStorage::Open(db, connections, sync, why);
    return SqliteStorage::Open(db, connections, sync, why);
}
}  // namespace store
