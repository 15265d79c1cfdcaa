// The online services' costs: a frame with requests in flight against an
// idle frame, and the game API server under signed rank uploads.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "ApiServer.h"
#include "BenchKit.h"
#include "BenchSigned.h"
#include "RequestCheck.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/App.h"

namespace {
using Clock = std::chrono::steady_clock;


// A loopback server that takes requests and never answers (until it goes).
class SilentServer {
public:
    // Each handler parks its thread on the condition variable, so a client's request stays open
    // until the destructor sets stopping_ or 60 seconds pass.
    SilentServer() {
        http_.Get(".*", [this](const httplib::Request&, httplib::Response& r) {
            std::unique_lock lock(m_);
            // The predicate is tested before sleeping and after each wake-up, so a stop flag set
            // just before the wait is still seen and a spurious wake-up does not answer the
            // request.
            cv_.wait_for(lock, std::chrono::seconds(60), [this] { return stopping_; });
            r.set_content("", "text/plain");
        });
        // Binding happens before the thread starts, so the port chosen by the system is already
        // stored when url() is first called.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // Polls in 1 ms steps, at most 2000 times, so a server that fails to start delays the
        // benchmark by seconds instead of hanging it.
        for (int i = 0; i < 2000 && !http_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the flag is set under the lock, the parked handlers are woken, and only
    // then is the server stopped and its thread joined. Handlers still waiting would otherwise
    // hold up the shutdown, and m_ and cv_, declared after http_, are destroyed before it.
    ~SilentServer() {
        {
            std::lock_guard lock(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        http_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/wait"; }

private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool stopping_ = false;
};

// Median frame time of an app with no scene (the requests' own cost), idle
// and with three requests in flight, interleaved in blocks in one run; the
// largest in-flight frame shows no frame waited on the network.
void BM_EmptyAppFrameWithThreeRequestsInFlight(benchmark::State& state) {
    Log::SetEcho(false);
    std::string dir = std::filesystem::temp_directory_path() / "whiskbot-bench-frame";
    std::filesystem::create_directories(dir);
    SilentServer server;
    App app;
    AppOptions o;
    o.headless = true;
    o.dataDir = dir;
    app.Configure(o);
    std::vector<double> idle, busy;
    double worstBusy = 0;
    std::vector<HttpCallPtr> calls;
    // Returns the wall-clock time of one RunFrame in microseconds. The step passed in is fixed at
    // 1/60 s, so the simulated time per frame does not depend on how long the frame took.
    auto frame = [&] {
        auto t0 = Clock::now();
        app.RunFrame(1.0 / 60.0);
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    for (auto _ : state) {
        // Idle frames come first in each iteration, before anything is sent; CancelAll at the end
        // of the previous iteration cleared its requests. With 20 iterations this gives 20 x 200 =
        // 4000 idle samples, and as many busy ones.
        for (int i = 0; i < 200; ++i) idle.push_back(frame());
        calls.clear();
        for (int i = 0; i < 3; ++i) {
            HttpRequest r;
            r.url = server.url();
            calls.push_back(Http::Send(r));
        }
        // These 20 frames are run but not recorded, which keeps the cost of starting the requests
        // out of the busy median and the worst frame.
        for (int i = 0; i < 20; ++i) frame();  // connected and waiting
        for (int i = 0; i < 200; ++i) {
            double t = frame();
            busy.push_back(t);
            worstBusy = std::max(worstBusy, t);
        }
        // Checked after the timed block: if a request had ended early, some busy samples would
        // have measured fewer than three requests.
        if (Http::InFlight() != 3) state.SkipWithError("requests did not stay in flight");
        Http::CancelAll();
    }
    state.counters["idle_median_us"] = Median(idle);
    state.counters["inflight_median_us"] = Median(busy);
    state.counters["above_idle_us"] = Median(busy) - Median(idle);
    state.counters["inflight_worst_us"] = worstBusy;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmptyAppFrameWithThreeRequestsInFlight)->Iterations(20)->Unit(benchmark::kMicrosecond);

// 16 loopback clients send signed rank uploads for 10 s; the store must then
// hold exactly as many uploads as were answered with status 1000.
void BM_ServerSignedRankUploads(benchmark::State& state) {
    std::string dir = std::filesystem::temp_directory_path() / "whiskbot-bench-server";
    // The directory name is fixed, so files left by an interrupted run are removed before the
    // database is created.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ServerConfig c;
    // Port 0 lets the system pick a free port; server.port() gives the real one once Start has
    // bound it.
    c.port = 0;
    c.dbFile = dir + "/bench.db";
    c.logRequests = false;
    ApiServer server(c);
    std::string why;
    if (!server.Start(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Run blocks, so it gets its own thread. Each exit from here on must call Stop and then join,
    // because destroying a joinable std::thread ends the process.
    std::thread serving([&] { server.Run(); });
    for (int i = 0; i < 2000 && !server.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    // Shared by the login and all clients. Every request takes its own ++ts, so no two signed
    // queries are equal even though all clients upload for the same open_uid; a repeated signature
    // would be refused as replayed and counted as failed.
    std::atomic<int64_t> ts{RequestCheck::LocalTicksNow()};
    std::string openUid;
    {
        httplib::Client login(base);
        auto r = login.Post(("/whiskbot/api/login/visitor?" + SignedBenchQuery({}, ++ts)).c_str());
        if (!r || r->status != 200) {
            state.SkipWithError("login failed");
            server.Stop();
            serving.join();
            return;
        }
        openUid = nlohmann::json::parse(r->body)["data"]["open_uid"];
    }

    constexpr int kClients = 16;
    const double seconds = double(state.range(0));
    // One vector per client, sized before the threads start, so each thread appends to its own
    // without a lock.
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int64_t> accepted{0}, failed{0};
    for (auto _ : state) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        std::vector<std::thread> clients;
        for (int k = 0; k < kClients; ++k)
            clients.emplace_back([&, k] {
                httplib::Client cl(base);
                cl.set_keep_alive(true);
                cl.set_tcp_nodelay(true);
                int i = 0;
                while (Clock::now() < end) {
                    // Scores run 1, 2, ... 999, 0 and then repeat, separately in each client.
                    std::string body = R"({"start_time":1,"end_time":2,"score":)" + std::to_string(++i % 1000) + "}";
                    auto t0 = Clock::now();
                    // The query is signed after t0 is taken, so the latency includes the client's
                    // signing as well as the round trip.
                    auto r = cl.Post(("/whiskbot/api/auth/game/rank?" + SignedBenchQuery({{"open_uid", openUid}}, ++ts)).c_str(),
                                     body, "application/json");
                    latencies[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    // HTTP 200 alone proves nothing, since most refusals also use it; the status
                    // inside the JSON body decides.
                    bool ok = r && r->status == 200 && r->body.find("\"status\":1000") != std::string::npos;
                    (ok ? accepted : failed)++;
                }
            });
        for (auto& t : clients) t.join();
    }
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    // Read only after all clients have joined. Every upload went to this one player, so the
    // player's upload count is the total; a failed lookup counts as 0.
    int64_t stored = server.store().PlaceOf(openUid).value_or(store::Place{}).uploads;
    state.counters["requests_per_s"] = double(accepted + failed) / seconds;
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["accepted"] = double(accepted);
    state.counters["failed"] = double(failed);
    state.counters["stored"] = double(stored);
    state.counters["stored_equals_accepted"] = stored == accepted ? 1 : 0;
    server.Stop();
    serving.join();
    std::filesystem::remove_all(dir);
}
// The argument is the duration in seconds. One iteration, because the counts add up over
// iterations while the rate divides by the seconds of a single one.
BENCHMARK(BM_ServerSignedRankUploads)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
