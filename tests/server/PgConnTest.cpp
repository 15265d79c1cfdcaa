/*
 * Checks how a PgConn treats its session settings, on a new database of the shared PostgreSQL
 * cluster for each test. One test ends the connection's backend from a second connection and
 * expects the next statement to run on a new one with the setting restored. The other expects Open
 * to fail on a setting the server rejects.
 */
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

#include "PgCluster.h"
#include "PgConn.h"

namespace {
const std::vector<PgConn::Statement> kProbes = {
    {"commit_level", "SELECT current_setting('synchronous_commit')"},
    {"backend", "SELECT pg_backend_pid()"},
};

// Ends one backend from outside, as a restart of the database would; true
// once it is gone.
bool Terminate(const std::string& address, int64_t pid) {
    PGconn* c = PQconnectdb(address.c_str());
    // The 5000 ms timeout makes the call wait for the backend to exit; without it, true would only
    // mean that the signal was sent.
    const std::string sql = "SELECT pg_terminate_backend(" + std::to_string(pid) + ", 5000)";
    PGresult* r = PQexec(c, sql.c_str());
    bool gone = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    PQfinish(c);
    return gone;
}
}  // namespace

// A fresh database on the shared cluster.
class PgConnTest : public ::testing::Test {
protected:
    void SetUp() override {
        PgCluster& cluster = PgCluster::Shared();
        ASSERT_TRUE(cluster.ok()) << cluster.error();
        address = cluster.NewDatabase(why);
        ASSERT_FALSE(address.empty()) << why;
    }
    std::string address, why;
    PgConn c;
};

TEST_F(PgConnTest, SessionSettingsHoldAgainAfterAReconnect) {
    ASSERT_TRUE(c.Open(address, kProbes, why, {"SET synchronous_commit = remote_write"})) << why;
    EXPECT_EQ(c.Run("commit_level", {}).Text(0, 0), "remote_write");
    const int64_t first = c.Run("backend", {}).Int(0, 0);
    ASSERT_TRUE(Terminate(address, first));
    PgConn::Result again = c.Run("backend", {});
    ASSERT_TRUE(again.ok()) << again.Error();
    EXPECT_NE(again.Int(0, 0), first) << "a new backend answers";
    // The shared cluster runs with synchronous_commit off, so a setting lost in the reconnect
    // would show up here as "off".
    EXPECT_EQ(c.Run("commit_level", {}).Text(0, 0), "remote_write");
}

TEST_F(PgConnTest, ARefusedSettingFailsTheOpenAndSaysWhich) {
    EXPECT_FALSE(c.Open(address, kProbes, why, {"SET synchronous_commit = sometimes"}));
    EXPECT_NE(why.find("synchronous_commit"), std::string::npos) << why;
}
