/*
 * Checks what an operator relies on: health and metrics answers, their move to a separate admin
 * port, and a SIGTERM that loses no upload. The first two tests run the server in this process,
 * send it known requests and look the counts up by metric name and labels. The last runs it as a
 * process of its own, since it needs a signal and an exit status, and then starts a second one on
 * the same database to see that the upload was stored.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "HttpFixture.h"
#include "scenario/ServerProcess.h"

using namespace httptest;

TEST(Operations, HealthAndMetricsCountWhatHappened) {
    Served s(http::Limits{});
    ASSERT_TRUE(s.ok()) << s.error();
    httplib::Client c("127.0.0.1", s.port());
    const std::string login = "/whiskbot/api/login/visitor?";
    // The growing shifts keep each app_ts later than the one before even if the clock has not
    // moved: a reading of 100 taken twice gives 101 and 102.
    ASSERT_TRUE(c.Post(login + SignedQuery({}, 1), "", "application/json"));
    ASSERT_TRUE(c.Post(login + SignedQuery({}, 2), "", "application/json"));
    ASSERT_TRUE(c.Post(login + SignedQuery({{"app_key", "99999999"}}, 3), "", "application/json"));
    ASSERT_TRUE(c.Post(login, "", "application/json"));
    ASSERT_TRUE(c.Get("/nowhere"));
    auto health = c.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, "ok\n");

    auto text = c.Get("/metrics");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->status, 200);
    EXPECT_TRUE(text->get_header_value("Content-Type").starts_with("text/plain"));
    auto m = MetricValues(text->body);
    // Two of the four logins are refused, yet only one answers 400: an API refusal can travel in a
    // 200 answer, and is counted under its own status below.
    EXPECT_EQ(m["whiskbot_http_requests_total{endpoint=\"login\",code=\"200\"}"], 3);
    EXPECT_EQ(m["whiskbot_http_requests_total{endpoint=\"login\",code=\"400\"}"], 1);
    EXPECT_EQ(m["whiskbot_http_requests_total{endpoint=\"other\",code=\"404\"}"], 1);
    EXPECT_EQ(m["whiskbot_http_requests_total{endpoint=\"healthz\",code=\"200\"}"], 1);
    EXPECT_EQ(m["whiskbot_api_refusals_total{status=\"1002\"}"], 1);
    EXPECT_EQ(m["whiskbot_api_refusals_total{status=\"1001\"}"], 1);
    EXPECT_EQ(m["whiskbot_store_errors_total"], 0);
    // The histogram holds every request answered before this one, in
    // cumulative buckets.
    const std::string h = "whiskbot_http_request_duration_seconds";
    // Four logins, /nowhere and /healthz make 6.
    EXPECT_EQ(m[h + "_count"], 6);
    EXPECT_EQ(m[h + "_bucket{le=\"+Inf\"}"], m[h + "_count"]);
    double last = 0;
    for (double le : http::Metrics::kBuckets) {
        char b[32];
        // The text must match the label as the server prints it, since a name missing from the map
        // reads as 0.
        std::snprintf(b, sizeof b, "%.9g", le);
        double v = m[h + "_bucket{le=\"" + b + "\"}"];
        EXPECT_GE(v, last) << b;
        last = v;
    }
    // Requests slower than the largest bound are only in the +Inf bucket, so the last one may hold
    // fewer than the count.
    EXPECT_LE(last, m[h + "_count"]);
    EXPECT_GE(m["whiskbot_http_connections_open"], 1) << "the scrape's own";
}

TEST(Operations, AnAdminAddressTakesHealthAndMetricsOffTheApi) {
    Served s(http::Limits{}, "127.0.0.1");
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_NE(s.adminPort(), s.port());
    httplib::Client api("127.0.0.1", s.port()), admin("127.0.0.1", s.adminPort());
    for (const char* path : {"/healthz", "/metrics"}) {
        auto onApi = api.Get(path);
        auto onAdmin = admin.Get(path);
        ASSERT_TRUE(onApi);
        ASSERT_TRUE(onAdmin);
        EXPECT_EQ(onApi->status, 404) << path;
        EXPECT_EQ(onAdmin->status, 200) << path;
    }
    auto m = MetricValues(admin.Get("/metrics")->body);
    // The loop asked the API port for two paths and got a 404 for each. The admin port reports
    // them, so its metrics cover the other port's traffic.
    EXPECT_EQ(m["whiskbot_http_requests_total{endpoint=\"other\",code=\"404\"}"], 2) << "the API's requests counted";
}

// SIGTERM while a rank upload's body is still on its way: the server stops
// accepting and closes its idle connections, answers the upload, stores it
// and exits 0.
TEST(Operations, SigtermFinishesTheRequestInFlight) {
    TempDir dir;
    ServerProcess server(dir.str(), {"--db", dir / "server.db"});
    ASSERT_GT(server.port(), 0);
    httplib::Client c("127.0.0.1", server.port());
    auto login = c.Post("/whiskbot/api/login/visitor?" + SignedQuery(), "", "application/json");
    ASSERT_TRUE(login);
    std::string uid = nlohmann::json::parse(login->body)["data"]["open_uid"];
    // Ends this client's use of the server, leaving the idle and upload connections below for the
    // shutdown to deal with.
    c.stop();

    RawClient idle(server.port());
    ASSERT_TRUE(idle.Send(Get("/healthz")));
    // Once answered, this connection is known to be accepted and has no request under way.
    ASSERT_EQ(StatusOf(idle.ReadAnswer()), 200);

    const std::string body = R"({"start_time":1,"end_time":2,"score":33})";
    RawClient upload(server.port());
    // Only the header goes out now. The body is held back, which keeps the request in flight
    // across the signal.
    ASSERT_TRUE(upload.Send("POST /whiskbot/api/auth/game/rank?" + SignedQuery({{"open_uid", uid}}, 1) +
                            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nExpect: 100-continue\r\n\r\n"));
    // The server has the whole header once it asks for the body.
    ASSERT_EQ(StatusOf(upload.ReadAnswer()), 100);

    server.Signal(SIGTERM);
    bool refused = false;
    // The signal takes effect some time after it is sent, so new connections are tried for about
    // 10 s until one is refused.
    for (int i = 0; i < 2000 && !refused; ++i) {
        RawClient probe(server.port());
        refused = !probe.connected();
        if (!refused) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(refused) << "still accepting after SIGTERM";
    bool idleClosed = false;
    idle.ReadToClose(idleClosed);
    EXPECT_TRUE(idleClosed);

    // Sent only after the listener has closed, so the upload can't have finished before the
    // shutdown began.
    ASSERT_TRUE(upload.Send(body));
    std::string answer = upload.ReadAnswer();
    EXPECT_EQ(StatusOf(answer), 200) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_EQ(nlohmann::json::parse(BodyOf(answer), nullptr, false)["status"], 1000) << answer;

    int status = server.WaitExit();
    // A process killed by the signal fails WIFEXITED; it has to end by itself with status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(server.Stderr().find("whiskbot-server: stopped"), std::string::npos);

    // Stored: the next server on the database ranks the player with it.
    ServerProcess again(dir.str(), {"--db", dir / "server.db"});
    ASSERT_GT(again.port(), 0);
    // The first process has exited, so the score of 33 can only come from the database file.
    auto page = httplib::Client("127.0.0.1", again.port())
                    .Get("/whiskbot_rank/index.html?app_key=" + std::string(GlobalData::kDevAppKey) +
                         "&open_uid=" + uid + "&language=en");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Your place: 1 (your best 33)"), std::string::npos) << page->body;
}
