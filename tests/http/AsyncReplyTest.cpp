/*
 * Checks over real loopback sockets what a client sees when a route's answer comes late, never
 * comes, comes after the client has gone, or is still owed when the server stops. The route's
 * handler parks each reply in a list under a mutex while the server runs on its own thread. The
 * test thread takes the list out, then sends the replies or destroys them. Raw clients read the
 * bytes back, so the order of answers and the closing of connections show.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "HttpFixture.h"
#include "http/HttpServer.h"

using namespace httptest;

namespace {
// An HTTP server whose one route hands each request's reply to the test,
// which answers it later from a thread of its own (or drops it).
class Deferred {
public:
    Deferred() : server_(http::Limits{}, 2, metrics_, false) {
        server_.RouteAsync("GET", "/later", "later", [this](const http::Request& q, http::Reply r) {
            std::lock_guard lock(m_);
            held_.emplace_back(q.get_param_value("n"), std::move(r));
            arrived_.notify_all();
        });
        // Answers at once, to show whether a connection still works or is waiting behind a held
        // reply.
        server_.Route("GET", "/now", "now", [](const http::Request&, http::Response& r) { r.set_content("now", "text/plain"); });
        std::string why;
        bound_ = server_.Bind("127.0.0.1", 0, why);
        if (bound_) thread_ = std::thread([this] { server_.Run(); });
        // Run starts on another thread, so wait up to about 2 s for it before a test goes on.
        for (int i = 0; i < 2000 && bound_ && !server_.Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Deferred() {
        if (!bound_) return;
        // Stop has to come before the join, which waits for Run to return.
        server_.Stop();
        thread_.join();
    }
    bool ok() const { return bound_; }
    int port() const { return server_.port(); }
    http::Server& server() { return server_; }
    const http::Metrics& metrics() const { return metrics_; }

    // The replies held once n requests have arrived (bounded wait).
    std::vector<std::pair<std::string, http::Reply>> Take(size_t n) {
        std::unique_lock lock(m_);
        arrived_.wait_for(lock, kPatience, [&] { return held_.size() >= n; });
        // The wait can end with fewer than n, so callers check the size. The caller now owns the
        // replies, and dropping the result drops them.
        return std::move(held_);
    }

private:
    // Declared before the server that counts into it, so it is destroyed after that server.
    http::Metrics metrics_;
    http::Server server_;
    bool bound_ = false;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable arrived_;
    std::vector<std::pair<std::string, http::Reply>> held_;
};

http::Response Text(const std::string& s) {
    http::Response r;
    r.set_content(s, "text/plain");
    return r;
}

// Polls for about 10 s (2000 naps of 5 ms), because the server notices a closed client only some
// time later.
bool OpenConnectionsReach(const Deferred& d, int64_t want) {
    for (int i = 0; i < 2000; ++i) {
        if (d.metrics().OpenConnections() == want) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
}  // namespace

TEST(AsyncReply, AnAnswerSentLaterFromAnotherThreadComesBackInTheConnectionsOrder) {
    Deferred d;
    ASSERT_TRUE(d.ok());
    RawClient c(d.port());
    // Both requests go in one write, so /now is waiting while the first reply is still held.
    ASSERT_TRUE(c.Send(Get("/later?n=1") + Get("/now")));
    auto held = d.Take(1);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_FALSE(c.ClosedByServer());
    // The join fixes the order of the two sends: this one has finished before the next begins.
    std::thread([r = held[0].second] { r.Send(Text("late 1")); }).join();
    held[0].second.Send(Text("a second send is ignored"));
    std::string first = c.ReadAnswer(), second = c.ReadAnswer();
    EXPECT_EQ(StatusOf(first), 200);
    EXPECT_EQ(BodyOf(first), "late 1");
    EXPECT_EQ(BodyOf(second), "now");
}

TEST(AsyncReply, AReplyDroppedUnansweredAnswersServerError) {
    Deferred d;
    ASSERT_TRUE(d.ok());
    RawClient c(d.port());
    ASSERT_TRUE(c.Send(Get("/later?n=1")));
    { auto held = d.Take(1); }
    // The reply went with the block above without a Send, so the 500 comes from the server itself.
    std::string answer = c.ReadAnswer();
    EXPECT_EQ(StatusOf(answer), 500);
    EXPECT_EQ(BodyOf(answer), "server error\n");
    ASSERT_TRUE(c.Send(Get("/now")));
    EXPECT_EQ(BodyOf(c.ReadAnswer()), "now") << "the connection stays usable";
}

TEST(AsyncReply, AnAnswerForAConnectionClosedMeanwhileIsDroppedAndTheConnectionFreed) {
    Deferred d;
    ASSERT_TRUE(d.ok());
    std::vector<std::pair<std::string, http::Reply>> held;
    {
        RawClient a(d.port()), b(d.port());
        ASSERT_TRUE(a.Send(Get("/later?n=a")));
        ASSERT_TRUE(b.Send(Get("/later?n=b")));
        held = d.Take(2);
    }  // both clients gone before their answers
    ASSERT_EQ(held.size(), 2u);
    held[0].second.Send(Text("nobody reads this"));
    held.clear();  // the other one unanswered: its 500 goes nowhere either
    // Checked before c connects, which would itself be counted as open.
    EXPECT_TRUE(OpenConnectionsReach(d, 0));
    RawClient c(d.port());
    ASSERT_TRUE(c.Send(Get("/now")));
    EXPECT_EQ(BodyOf(c.ReadAnswer()), "now");
}

TEST(AsyncReply, AStopWaitsForTheAnswersStillToComeAndSendsThemLast) {
    auto d = std::make_unique<Deferred>();
    ASSERT_TRUE(d->ok());
    RawClient c(d->port());
    ASSERT_TRUE(c.Send(Get("/later?n=1")));
    auto held = d->Take(1);
    ASSERT_EQ(held.size(), 1u);
    d->server().Stop();
    // A stop that cut the connection at once would show within this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(c.ClosedByServer()) << "a request in flight keeps its connection";
    held[0].second.Send(Text("last"));
    bool closed = false;
    std::string answer = c.ReadToClose(closed);
    EXPECT_EQ(StatusOf(answer), 200);
    EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    EXPECT_EQ(BodyOf(answer), "last");
    EXPECT_TRUE(closed);
    held.clear();
    d.reset();  // Run has returned: the drain ended with the last answer
}
