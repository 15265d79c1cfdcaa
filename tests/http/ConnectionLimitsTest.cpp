/*
 * Runs the API server under chosen connection limits and checks at the socket which slow, idle,
 * surplus or oversized connections it cuts or refuses, and that ordinary requests are still
 * served. Each test starts a Served with its own http::Limits and drives it with raw clients,
 * which can send half a request or nothing at all. Where a cut or a refusal is counted, the test
 * then polls the server's metrics for it.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <vector>

#include "HttpFixture.h"

using namespace httptest;
using namespace std::chrono_literals;

namespace {

// Sends prefix, then one byte every 50 ms until the server closes the
// connection or 400 bytes have gone (20 s, far past every deadline here).
bool CutOffWhileDripping(int port, const std::string& prefix) {
    RawClient c(port);
    // A prefix that can't be sent is a failed setup, not a cut-off, so it gives false.
    if (!c.Send(prefix)) return false;
    for (int i = 0; i < 400; ++i) {
        std::this_thread::sleep_for(50ms);
        // Two signs are needed: the peek sees unread bytes before it sees a close, so an answer
        // sent ahead of the cut would hide it. Sending to the closed connection then fails and
        // shows it.
        if (c.ClosedByServer() || !c.Send("x")) return true;
    }
    return false;
}
}  // namespace

// A deadline covers its whole phase: bytes dripped one by one, each well
// within any per-read wait, do not keep the connection.
TEST(ConnectionLimits, SlowHeadersAndBodiesAreCutOff) {
    const struct {
        const char* phase;
        // The one deadline this case shortens, as a pointer to member; phase is the label the cut
        // is counted under.
        std::chrono::milliseconds http::Limits::*shortOne;
        // A request that dripping can't finish: the header case never gets its blank line, and the
        // body case promises 4000 bytes but gets at most 1 + 400.
        std::string prefix;
    } cases[] = {
        {"header", &http::Limits::headerTimeout, "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "},
        {"body", &http::Limits::bodyTimeout,
         "POST /whiskbot/api/auth/game/rank HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4000\r\n\r\n{"},
    };
    for (const auto& c : cases) {
        http::Limits l;
        // The dripping lasts about 20 s, so no deadline of 60 s can end it. A cut must come from
        // the one set to 300 ms.
        l.headerTimeout = l.bodyTimeout = l.idleTimeout = 60s;
        l.*c.shortOne = 300ms;
        Served s(l);
        ASSERT_TRUE(s.ok()) << s.error();
        EXPECT_TRUE(CutOffWhileDripping(s.port(), c.prefix)) << c.phase;
        EXPECT_EQ(MetricReaching(s.port(), std::string("whiskbot_http_timeouts_total{phase=\"") + c.phase + "\"}", 1), 1)
            << c.phase;
    }
}

TEST(ConnectionLimits, IdleKeepAliveConnectionIsClosedAfterTheLimit) {
    http::Limits l;
    l.idleTimeout = 1s;
    Served s(l);
    ASSERT_TRUE(s.ok()) << s.error();
    RawClient c(s.port());
    ASSERT_TRUE(c.Send(Get("/healthz")));
    EXPECT_EQ(StatusOf(c.ReadAnswer()), 200);
    // Still open for a second request right away: the answer kept it alive.
    ASSERT_TRUE(c.Send(Get("/healthz")));
    EXPECT_EQ(StatusOf(c.ReadAnswer()), 200);
    bool closed = false;
    // Blocks until the idle limit passes. The empty result means the server closes an idle
    // connection without sending any answer first.
    EXPECT_EQ(c.ReadToClose(closed), "");
    EXPECT_TRUE(closed);
    EXPECT_EQ(MetricReaching(s.port(), "whiskbot_http_timeouts_total{phase=\"idle\"}", 1), 1);
}

TEST(ConnectionLimits, PipelinedRequestsAreAnsweredInOrder) {
    Served s(http::Limits{});
    ASSERT_TRUE(s.ok()) << s.error();
    RawClient c(s.port());
    // All four go in one write, so the later ones are sent before the first is answered.
    ASSERT_TRUE(c.Send(Get("/healthz") + Get("/nowhere") + Get("/metrics") + Get("/whiskbot_rank/index.html")));
    EXPECT_EQ(BodyOf(c.ReadAnswer()), "ok\n");
    EXPECT_EQ(StatusOf(c.ReadAnswer()), 404);
    std::string metrics = c.ReadAnswer();
    // The 404 just before it on this connection is already counted, so the requests are also
    // handled in turn, not only answered in order.
    EXPECT_NE(metrics.find("whiskbot_http_requests_total{endpoint=\"other\",code=\"404\"} 1"), std::string::npos);
    EXPECT_EQ(StatusOf(c.ReadAnswer()), 400) << "the page without app_key";
}

// Past a cap, a connection is answered 503 and closed at once; a place
// comes free when a held connection goes.
TEST(ConnectionLimits, CapsRefuseTheExtraConnection) {
    const struct {
        const char* reason;
        // In the first case total is 0 and three connections are still served, so 0 does not mean
        // that none are allowed. In the second, 100 per address keeps that cap out of the way.
        int perAddress, total;
    } cases[] = {{"per_address", 3, 0}, {"total", 100, 3}};
    for (const auto& c : cases) {
        http::Limits l;
        l.maxPerAddress = c.perAddress;
        l.maxConnections = c.total;
        Served s(l);
        ASSERT_TRUE(s.ok()) << s.error();
        std::vector<std::unique_ptr<RawClient>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(std::make_unique<RawClient>(s.port()));
            // The answer proves that the server has accepted and counted this connection. A
            // connect alone can succeed while the connection still waits in the listen queue.
            ASSERT_TRUE(held.back()->Send(Get("/healthz")));
            ASSERT_EQ(StatusOf(held.back()->ReadAnswer()), 200) << c.reason << " " << i;
        }
        RawClient extra(s.port());
        bool closed = false;
        // Nothing was sent on this connection, so the 503 comes without any request.
        std::string refusal = extra.ReadToClose(closed);
        EXPECT_TRUE(closed) << c.reason;
        EXPECT_EQ(StatusOf(refusal), 503) << c.reason << ": " << refusal;

        held.pop_back();
        int status = 0;
        // The server learns of the closed client a little later, so a few tries may still be
        // refused. Each needs a new connection, since a refused one is closed.
        for (int i = 0; i < 200 && status != 200; ++i) {
            RawClient again(s.port());
            again.Send(Get("/healthz"));
            status = StatusOf(again.ReadAnswer());
            if (status != 200) std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(status, 200) << c.reason;
        // Frees the places first, because the metric scrapes need connections of their own under
        // the same cap.
        held.clear();
        std::string name = std::string("whiskbot_http_connections_refused_total{reason=\"") + c.reason + "\"}";
        // At least 1 rather than exactly 1: tries in the loop above may have been refused too.
        EXPECT_GE(MetricReaching(s.port(), name, 1), 1) << c.reason;
    }
}

TEST(ConnectionLimits, OversizedHeadersAndBodiesAreRefused) {
    Served s(http::Limits{});
    ASSERT_TRUE(s.ok()) << s.error();
    // Both a long header value and a long request target give 431. The 413 rests on the declared
    // length alone, as none of the 70000 bytes is sent.
    const struct {
        std::string request;
        int status;
    } cases[] = {
        {"GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + std::string(9000, 'a') + "\r\n\r\n", 431},
        {"GET /whiskbot_rank/index.html?open_uid=" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 431},
        {"POST /whiskbot/api/auth/game/rank HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", 413},
        {"BAD\x01 / HTTP/1.1\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        RawClient client(s.port());
        ASSERT_TRUE(client.Send(c.request));
        bool closed = false;
        // Reads to the close rather than one answer, because a refused request must also end its
        // connection.
        std::string answer = client.ReadToClose(closed);
        EXPECT_EQ(StatusOf(answer), c.status) << c.request.substr(0, 40);
        EXPECT_TRUE(closed) << c.request.substr(0, 40);
    }
}

// The crowd a thread-per-connection server falls to: 40 connections
// dripping headers and 300 sitting idle, all held, and a well-behaved
// client still logs in, uploads and reads the page.
TEST(ConnectionLimits, AWellBehavedClientIsServedBesideSlowAndIdleCrowds) {
    http::Limits l;
    // Long enough that neither crowd times out while the test runs.
    l.headerTimeout = l.idleTimeout = 120s;
    // Every client here comes from the one loopback address, so the cap must exceed all of them
    // together.
    l.maxPerAddress = 1000;
    Served s(l);
    ASSERT_TRUE(s.ok()) << s.error();
    std::vector<std::unique_ptr<RawClient>> dripping, idle;
    for (int i = 0; i < 40; ++i) {
        dripping.push_back(std::make_unique<RawClient>(s.port()));
        ASSERT_TRUE(dripping.back()->Send("POST /whiskbot/api/login/visitor HTTP/1.1\r\nX-Slow: "));
    }
    // With the 40 above this makes 340 held connections; the metric at the end must reach 341, as
    // the scrape adds its own.
    for (int i = 0; i < 300; ++i) {
        idle.push_back(std::make_unique<RawClient>(s.port()));
        ASSERT_TRUE(idle.back()->connected());
    }
    std::atomic<bool> done{false};
    std::thread drip([&] {
        // Gives each slow connection one more byte about every 100 ms, so they stay active while
        // the real client works.
        while (!done) {
            for (auto& d : dripping) d->Send("x");
            std::this_thread::sleep_for(100ms);
        }
    });

    httplib::Client client("127.0.0.1", s.port());
    client.set_read_timeout(15, 0);  // the game's own request timeout
    auto login = client.Post("/whiskbot/api/login/visitor?" + SignedQuery(), "", "application/json");
    ASSERT_TRUE(login);
    nlohmann::json j = nlohmann::json::parse(login->body);
    ASSERT_EQ(j["status"], 1000);
    std::string uid = j["data"]["open_uid"];
    auto rank = client.Post("/whiskbot/api/auth/game/rank?" + SignedQuery({{"open_uid", uid}}, 1),
                            R"({"start_time":1,"end_time":2,"score":12})", "application/json");
    ASSERT_TRUE(rank);
    EXPECT_EQ(nlohmann::json::parse(rank->body)["status"], 1000);
    // The database is new, so the single score of 12 must put this player in place 1.
    auto page = client.Get("/whiskbot_rank/index.html?app_key=" + std::string(GlobalData::kDevAppKey) + "&open_uid=" +
                           uid + "&language=en");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Your place: 1 (your best 12)"), std::string::npos);

    // Must be set before the join, or the loop would never end.
    done = true;
    drip.join();
    // Every slow and idle connection was held all along.
    EXPECT_GE(MetricReaching(s.port(), "whiskbot_http_connections_open", 340 + 1), 340 + 1);
    for (auto& d : dripping) EXPECT_FALSE(d->ClosedByServer());
    EXPECT_FALSE(idle.front()->ClosedByServer());
}
