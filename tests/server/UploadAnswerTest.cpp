#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <thread>

#include "ApiServer.h"
#include "PgCluster.h"
#include "SignedRequests.h"
#include "TempDir.h"
#include "support/InProcessServer.h"

using namespace signed_requests;

namespace {
// A database the test can make refuse the server's writes, and allow them again.
struct Breakable {
    const char* name;
    // The server's --db for a fresh database in dir; "" with why.
    std::function<std::string(TempDir& dir, std::string& why)> fresh;
    // Runs SQL of the test's own on that database; false with why.
    std::function<bool(const std::string& db, const char* sql, std::string& why)> exec;
    const char* refuse;
    const char* allow;
};

bool SqliteExec(const std::string& db, const char* sql, std::string& why) {
    sqlite3* c = nullptr;
    bool ok = sqlite3_open(db.c_str(), &c) == SQLITE_OK && sqlite3_busy_timeout(c, 5000) == SQLITE_OK &&
              sqlite3_exec(c, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) why = sqlite3_errmsg(c);
    sqlite3_close(c);
    return ok;
}

bool PgExec(const std::string& db, const char* sql, std::string& why) {
    PGconn* c = PQconnectdb(db.c_str());
    PGresult* r = PQexec(c, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) why = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    return ok;
}

constexpr const char* kPgRefuse = "ALTER TABLE players ADD CONSTRAINT no_uploads CHECK (uploads < 0) NOT VALID;";
constexpr const char* kPgAllow = "ALTER TABLE players DROP CONSTRAINT no_uploads;";

const Breakable kDatabases[] = {
    {"Sqlite", [](TempDir& dir, std::string&) { return dir / "server.db"; }, SqliteExec,
     "CREATE TRIGGER no_uploads BEFORE UPDATE ON players BEGIN SELECT RAISE(ABORT, 'refused'); END;",
     "DROP TRIGGER no_uploads;"},
    {"Postgres",
     [](TempDir&, std::string& why) {
         PgCluster& cluster = PgCluster::Shared();
         if (!cluster.ok()) {
             why = cluster.error();
             return std::string();
         }
         return cluster.NewDatabase(why);
     },
     PgExec, kPgRefuse, kPgAllow},
    // The same over TCP on loopback instead of the cluster's socket.
    {"PostgresOverTcp",
     [](TempDir&, std::string& why) {
         static PgCluster cluster(PgCluster::kQuick, UnusedLoopbackPort());
         if (!cluster.ok()) {
             why = cluster.error();
             return std::string();
         }
         std::string db = cluster.NewDatabase(why);
         if (db.find("@127.0.0.1:") == std::string::npos) why += " (not a TCP address: " + db + ")";
         return db.find("@127.0.0.1:") == std::string::npos ? std::string() : db;
     },
     PgExec, kPgRefuse, kPgAllow},
};

void PrintTo(const Breakable& b, std::ostream* os) { *os << b.name; }

// Whether, once the clients above have gone, the server's open connections
// come down to the scrape's own (bounded wait).
bool OnlyTheScrapeStaysOpen(const std::string& base) {
    const std::string line = "whiskbot_http_connections_open ";
    for (int i = 0; i < 500; ++i) {
        httplib::Client c(base);
        auto r = c.Get("/metrics");
        size_t at = r ? r->body.find("\n" + line) : std::string::npos;
        if (at != std::string::npos && std::stoi(r->body.substr(at + 1 + line.size())) == 1) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}  // namespace

class UploadAnswer : public ::testing::TestWithParam<Breakable> {};

// The upload is answered by the thread that wrote it: a write that failed
// is answered as a server error and keeps nothing, its signature included.
TEST_P(UploadAnswer, AFailedWriteIsAnsweredAsAnErrorAndChangesNothing) {
    const Breakable& b = GetParam();
    TempDir dir;
    std::string why, db = b.fresh(dir, why);
    ASSERT_FALSE(db.empty()) << why;
    InProcessServer s(InProcessServer::Quiet(db, 4));
    ASSERT_TRUE(s.ok()) << s.error();
    std::string p = NewPlayer(s.base());
    ASSERT_FALSE(p.empty());
    ASSERT_EQ(Post(s.base(), kRank, UploadQuery(p), RankBody(10)).status(), 1000);

    ASSERT_TRUE(b.exec(db, b.refuse, why)) << why;
    const std::string query = UploadQuery(p);
    Reply failed = Post(s.base(), kRank, query, RankBody(20));
    EXPECT_EQ(failed.http, 500);
    EXPECT_EQ(failed.status(), 1500);
    EXPECT_EQ(s.store().TotalUploads(), 1);
    EXPECT_EQ(s.store().PlaceOf(p)->best, 10);

    ASSERT_TRUE(b.exec(db, b.allow, why)) << why;
    EXPECT_EQ(Post(s.base(), kRank, query, RankBody(20)).status(), 1000) << "the failed upload kept no signature";
    EXPECT_EQ(Post(s.base(), kRank, query, RankBody(30)).status(), 1005);
    EXPECT_EQ(s.store().TotalUploads(), 2);
    EXPECT_EQ(s.store().PlaceOf(p)->best, 20);
    EXPECT_TRUE(OnlyTheScrapeStaysOpen(s.base())) << "an answered upload holds its connection no longer";
}

INSTANTIATE_TEST_SUITE_P(Backends, UploadAnswer, ::testing::ValuesIn(kDatabases),
                         [](const auto& info) { return std::string(info.param.name); });
