#pragma once
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "PgCluster.h"
#include "Storage.h"
#include "TempDir.h"

// Every storage backend, each able to give a fresh, empty storage.
struct StorageBackend {
    std::string name;
    // A new empty storage for one case, with `connections` connections; null
    // with why on failure. Files go into dir.
    std::function<std::unique_ptr<store::Storage>(TempDir& dir, int connections, std::string& why)> fresh;
};

inline StorageBackend SqliteBackend(store::Sync sync = store::Sync::normal) {
    return {sync == store::Sync::full ? "SqliteFullSync" : "Sqlite",
            [sync](TempDir& dir, int connections, std::string& why) {
                static int n = 0;
                return store::OpenStorage(dir / ("contract" + std::to_string(++n) + ".db"), connections, why, sync);
            }};
}

// With full sync every commit waits for its flush.
inline StorageBackend PostgresBackend(store::Sync sync = store::Sync::normal) {
    return {sync == store::Sync::full ? "PostgresFullSync" : "Postgres",
            [sync](TempDir&, int connections, std::string& why) -> std::unique_ptr<store::Storage> {
                PgCluster& cluster = PgCluster::Shared();
                if (!cluster.ok()) {
                    why = cluster.error();
                    return nullptr;
                }
                std::string address = cluster.NewDatabase(why);
                if (address.empty()) return nullptr;
                return store::OpenStorage(address, connections, why, sync);
            }};
}

inline void PrintTo(const StorageBackend& b, std::ostream* os) { *os << b.name; }
