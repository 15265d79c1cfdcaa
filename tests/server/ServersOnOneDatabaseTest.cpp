#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "PgCluster.h"
#include "SignedRequests.h"
#include "Storage.h"
#include "scenario/ServerProcess.h"

using namespace signed_requests;

namespace {
// Several whiskbot-server processes on one fresh database, clients spread
// over them; the test reads the database through a storage of its own.
class Servers {
public:
    Servers(int n, const std::string& sync, std::string& why) {
        std::string address = PgCluster::Shared().NewDatabase(why);
        if (address.empty()) return;
        for (int i = 0; i < n; ++i) {
            dirs_.push_back(std::make_unique<TempDir>());
            procs_.push_back(std::make_unique<ServerProcess>(dirs_.back()->str(),
                                                             std::vector<std::string>{"--db", address, "--sync", sync}));
            if (procs_.back()->port() <= 0) {
                why = "server " + std::to_string(i) + " did not start: " + procs_.back()->Stderr();
                return;
            }
        }
        db_ = store::OpenStorage(address, 2, why);
    }
    bool ok() const { return db_ != nullptr; }
    std::string base(size_t i) const { return procs_[i % procs_.size()]->base(); }
    size_t size() const { return procs_.size(); }
    store::Storage& db() { return *db_; }

private:
    std::vector<std::unique_ptr<TempDir>> dirs_;
    std::vector<std::unique_ptr<ServerProcess>> procs_;
    std::unique_ptr<store::Storage> db_;
};

std::string OwnLine(const std::string& base, const std::string& openUid) {
    httplib::Client c(base);
    auto r = c.Get(PagePath(openUid).c_str());
    if (!r) return "";
    size_t at = r->body.find("<p class=\"own\">");
    return at == std::string::npos ? "" : r->body.substr(at + 15, r->body.find("</p>", at) - at - 15);
}

// Sends the same signed request to every server from many threads at once;
// the statuses that came back.
std::vector<int> Race(Servers& s, const char* path, const std::string& query, const std::string& body) {
    constexpr int kPerServer = 4;
    std::vector<int> statuses(s.size() * kPerServer, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < statuses.size(); ++i)
        threads.emplace_back([&, i] { statuses[i] = Post(s.base(i), path, query, body).status(); });
    for (std::thread& t : threads) t.join();
    return statuses;
}
}  // namespace

// How many servers; whether with --sync full (commits wait for their flush).
class ServersOnOneDatabase : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(ServersOnOneDatabase, KeepTheStorageContract) {
    std::string why;
    Servers s(std::get<0>(GetParam()), std::get<1>(GetParam()) ? "full" : "normal", why);
    ASSERT_TRUE(s.ok()) << why;

    // A replay that reaches several servers at once is accepted once.
    std::vector<int> logins = Race(s, kLogin, Signed(Common()), "");
    EXPECT_EQ(std::count(logins.begin(), logins.end(), 1000), 1);
    EXPECT_EQ(std::count(logins.begin(), logins.end(), 1005), int(logins.size()) - 1);
    std::string a = NewPlayer(s.base(0));
    ASSERT_FALSE(a.empty());
    std::string up = UploadQuery(a);
    std::vector<int> uploads = Race(s, kRank, up, RankBody(50));
    EXPECT_EQ(std::count(uploads.begin(), uploads.end(), 1000), 1);
    EXPECT_EQ(std::count(uploads.begin(), uploads.end(), 1005), int(uploads.size()) - 1);

    // Refused requests change nothing, whichever server they reach.
    EXPECT_EQ(Post(s.base(1), kRank, up, RankBody(500)).status(), 1005);
    EXPECT_EQ(Post(s.base(1), kRank, UploadQuery("nobody"), RankBody(500)).status(), 1006);
    EXPECT_EQ(s.db().PlaceOf(a)->best, 50);
    EXPECT_EQ(s.db().TotalUploads(), 1);

    // Ties go to who reached the score first, across servers.
    std::string b = NewPlayer(s.base(1)), c = NewPlayer(s.base(0));
    ASSERT_EQ(Post(s.base(1), kRank, UploadQuery(b), RankBody(50)).status(), 1000);
    ASSERT_EQ(Post(s.base(0), kRank, UploadQuery(c), RankBody(70)).status(), 1000);
    ASSERT_EQ(Post(s.base(1), kRank, UploadQuery(a), RankBody(50)).status(), 1000);
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(OwnLine(s.base(i), c), "Your place: 1 (your best 70)") << "server " << i;
        EXPECT_EQ(OwnLine(s.base(i), a), "Your place: 2 (your best 50)") << "server " << i;
        EXPECT_EQ(OwnLine(s.base(i), b), "Your place: 3 (your best 50)") << "server " << i;
        EXPECT_EQ(OwnLine(s.base(i), "nobody"), "You have no score yet.") << "server " << i;
    }

    // Uploads of one player from many connections over every server.
    std::string d = NewPlayer(s.base(0));
    constexpr int kThreads = 8, kEach = 10;
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (Post(s.base(size_t(t + i)), kRank, UploadQuery(d), RankBody(t * 10 + i)).status() == 1000) ++accepted;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(accepted, kThreads * kEach);
    store::Place own = s.db().PlaceOf(d).value();
    EXPECT_EQ(own.uploads, kThreads * kEach);
    EXPECT_EQ(own.best, (kThreads - 1) * 10 + kEach - 1);
    EXPECT_EQ(own.place, 1);
    EXPECT_EQ(s.db().PlaceOf(c)->place, 2);
}

INSTANTIATE_TEST_SUITE_P(Postgres, ServersOnOneDatabase, ::testing::Combine(::testing::Values(2, 4), ::testing::Bool()),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "Servers" +
                                    (std::get<1>(info.param) ? "FullSync" : "");
                         });
