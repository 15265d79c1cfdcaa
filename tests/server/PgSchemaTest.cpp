#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "PgCluster.h"
#include "Storage.h"

namespace {
bool Exec(const std::string& address, const char* sql) {
    PGconn* c = PQconnectdb(address.c_str());
    PGresult* r = PQexec(c, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    PQfinish(c);
    return ok;
}
// The single number a query answers; -1 on failure.
long long Number(const std::string& address, const char* sql) {
    PGconn* c = PQconnectdb(address.c_str());
    PGresult* r = PQexec(c, sql);
    long long n = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? std::atoll(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    PQfinish(c);
    return n;
}
}  // namespace

TEST(PgSchema, ServersStartingTogetherCreateTheSchemaOnce) {
    PgCluster& cluster = PgCluster::Shared();
    ASSERT_TRUE(cluster.ok()) << cluster.error();
    std::string why;
    const std::string address = cluster.NewDatabase(why);
    ASSERT_FALSE(address.empty()) << why;
    constexpr int kServers = 6;
    std::vector<std::unique_ptr<store::Storage>> opened(kServers);
    std::vector<std::string> whys(kServers);
    std::vector<std::thread> starts;
    for (int i = 0; i < kServers; ++i)
        starts.emplace_back([&, i] { opened[size_t(i)] = store::OpenStorage(address, 2, whys[size_t(i)]); });
    for (std::thread& t : starts) t.join();
    for (int i = 0; i < kServers; ++i) ASSERT_TRUE(opened[size_t(i)]) << whys[size_t(i)];
    ASSERT_EQ(opened[0]->Create({"s", 1}, {"o", "u", "d", "c"}), store::Outcome::ok);
    EXPECT_TRUE(opened[kServers - 1]->PlaceOf("o")->known) << "one database, seen by all";
    EXPECT_EQ(Number(address, "SELECT COUNT(*) FROM whiskbot_schema;"), 1);
}

TEST(PgSchema, ADatabaseOfANewerSchemaIsRefused) {
    PgCluster& cluster = PgCluster::Shared();
    ASSERT_TRUE(cluster.ok()) << cluster.error();
    std::string why;
    const std::string address = cluster.NewDatabase(why);
    ASSERT_FALSE(address.empty()) << why;
    ASSERT_TRUE(Exec(address, "CREATE TABLE whiskbot_schema (version INT NOT NULL);"
                              "INSERT INTO whiskbot_schema VALUES (7);"));
    EXPECT_FALSE(store::OpenStorage(address, 1, why));
    EXPECT_NE(why.find("7"), std::string::npos) << why;
}

TEST(PgSchema, TheFirstSchemaIsMigratedKeepingPlaces) {
    PgCluster& cluster = PgCluster::Shared();
    ASSERT_TRUE(cluster.ok()) << cluster.error();
    std::string why;
    const std::string address = cluster.NewDatabase(why);
    ASSERT_FALSE(address.empty()) << why;
    ASSERT_TRUE(Exec(address,
                     "CREATE TABLE whiskbot_schema (version INT NOT NULL);"
                     "CREATE TABLE players (open_uid TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE,"
                     " device_id TEXT NOT NULL, channel TEXT NOT NULL, created BIGINT NOT NULL, best BIGINT,"
                     " best_at BIGINT, prev_best BIGINT, uploads BIGINT NOT NULL DEFAULT 0);"
                     "CREATE INDEX players_rank ON players (best DESC, best_at, open_uid);"
                     "CREATE TABLE score_counts (score BIGINT PRIMARY KEY, players BIGINT NOT NULL);"
                     "CREATE TABLE seen_signs (sign TEXT PRIMARY KEY, at BIGINT NOT NULL);"
                     "CREATE INDEX seen_at ON seen_signs (at);"
                     "INSERT INTO players VALUES ('o1', 'u1', 'd', 'c', 1, 50, 2, NULL, 1), ('o2', 'u2', 'd', 'c', 1, 30, 3,"
                     " NULL, 1);"
                     "INSERT INTO score_counts VALUES (50, 1), (30, 1);"
                     "INSERT INTO whiskbot_schema VALUES (1);"));
    std::unique_ptr<store::Storage> s = store::OpenStorage(address, 1, why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->PlaceOf("o2")->place, 2);
    ASSERT_EQ(s->RecordUpload({"up", 10}, "o2", 70), store::Outcome::ok);
    EXPECT_EQ(s->PlaceOf("o1")->place, 2);
    EXPECT_EQ(Number(address, "SELECT MAX(version) FROM whiskbot_schema;"), 2);
}
