// The game API server as its own program, holding a crowd of connections
// while 16 clients upload signed scores; the clients' latencies are measured
// without the crowd, with 10,000 idle keep-alive connections and with
// 10,000 that sent half a header and stopped.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "BenchKit.h"
#include "BenchSigned.h"
#include "RequestCheck.h"
#include "ServerConfig.h"
#include "Storage.h"
#include "http/OpenFiles.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kClients = 16;
constexpr double kSeconds = 10;
constexpr double kBoundP99Ms = 20;

// whiskbot-server of this build on a free loopback port; stopped by SIGTERM.
class ServerProgram {
public:
    explicit ServerProgram(const std::string& dir) {
        std::string bin = (std::filesystem::path(WHISKBOT_ASSET_DIR).parent_path() / "whiskbot-server").string();
        std::vector<std::string> args = {bin,         "--listen",       "127.0.0.1:0",    "--db",
                                         dir + "/b.db", "--idle-timeout", "600",            "--header-timeout",
                                         "600",         "--max-per-address", "20000"};
        // THREADS=N: the server's handler threads (its default otherwise).
        if (const char* t = getenv("THREADS")) args.insert(args.end(), {"--threads", t});
        pid_ = fork();
        if (pid_ == 0) {
            freopen((dir + "/out").c_str(), "w", stdout);
            freopen((dir + "/err").c_str(), "w", stderr);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        for (int i = 0; i < 5000 && port == 0; ++i) {
            std::ifstream in(dir + "/out");
            std::string line;
            std::getline(in, line);
            if (line.find("listening on") != std::string::npos)
                port = std::stoi(line.substr(line.rfind(':') + 1));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~ServerProgram() { Stop(); }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    double RssMb() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        double kb = 0;
        while (in >> key)
            if (key == "VmRSS:") in >> kb;
        return kb / 1024;
    }
    int port = 0;

private:
    pid_t pid_ = -1;
};

// One idle keep-alive connection: it asks once, reads the answer, then
// waits; or, slow, one that sends the start of a header and nothing more.
int CrowdConnection(int port, bool slow) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    static const char kAsk[] = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    static const char kHalf[] = "POST /whiskbot/api/login/visitor HTTP/1.1\r\nX-Slow: ";
    const char* first = slow ? kHalf : kAsk;
    size_t n = slow ? sizeof kHalf - 1 : sizeof kAsk - 1;
    char b[512];
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        send(fd, first, n, MSG_NOSIGNAL) != ssize_t(n) || (!slow && recv(fd, b, sizeof b, 0) <= 0)) {
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

bool StillOpen(int fd) {
    char c;
    ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}


void BM_UploadsBesideACrowd(benchmark::State& state) {
    const int crowd = int(state.range(0));
    const bool slow = state.range(1) != 0;
    http::RaiseOpenFileLimit();
    // SHM=1: the database in memory-backed /dev/shm, to see the figures
    // without the disk's flushes.
    std::string dir = TempDir();
    if (const char* shm = getenv("SHM"); shm && std::string(shm) == "1") {
        std::filesystem::remove_all(dir);
        char tmpl[] = "/dev/shm/whiskbot-bench-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ServerProgram server(dir);
    if (server.port == 0) return state.SkipWithError("the server did not start");

    std::string line;
    std::vector<int> idle;
    for (int i = 0; i < crowd; ++i) {
        int fd = CrowdConnection(server.port, slow);
        if (fd < 0) break;
        idle.push_back(fd);
    }
    std::atomic<int64_t> ts{RequestCheck::LocalTicksNow()};
    std::vector<std::string> players(kClients);
    for (auto& p : players) {
        httplib::Client login("127.0.0.1", server.port);
        auto r = login.Post("/whiskbot/api/login/visitor?" + SignedBenchQuery({}, ++ts), "", "application/json");
        if (r && r->status == 200) p = nlohmann::json::parse(r->body)["data"]["open_uid"];
    }

    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int64_t> accepted{0}, failed{0};
    for (auto _ : state) {
        auto end = Clock::now() + std::chrono::duration<double>(kSeconds);
        std::vector<std::thread> clients;
        for (int k = 0; k < kClients; ++k)
            clients.emplace_back([&, k] {
                httplib::Client cl("127.0.0.1", server.port);
                cl.set_keep_alive(true);
                cl.set_tcp_nodelay(true);
                for (int i = 1; Clock::now() < end; ++i) {
                    std::string body = R"({"start_time":1,"end_time":2,"score":)" + std::to_string(i % 1000) + "}";
                    auto t0 = Clock::now();
                    auto r = cl.Post("/whiskbot/api/auth/game/rank?" + SignedBenchQuery({{"open_uid", players[k]}}, ++ts), body,
                                     "application/json");
                    latencies[k].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    bool ok = r && r->status == 200 && r->body.find("\"status\":1000") != std::string::npos;
                    (ok ? accepted : failed)++;
                }
            });
        for (auto& t : clients) t.join();
    }
    int held = 0;
    for (int fd : idle) held += StillOpen(fd) ? 1 : 0;
    // Where a slow upload spent its time: the server's own histogram, from
    // a request's last byte to its answer.
    double handledOver10ms = 0;
    if (auto m = httplib::Client("127.0.0.1", server.port).Get("/metrics")) {
        const std::string h = "whiskbot_http_request_duration_seconds";
        double within = 0, all = 0;
        for (std::istringstream in(m->body); std::getline(in, line);) {
            if (line.starts_with(h + "_bucket{le=\"0.01\"} ")) within = std::stod(line.substr(line.rfind(' ')));
            if (line.starts_with(h + "_count ")) all = std::stod(line.substr(line.rfind(' ')));
        }
        handledOver10ms = all > 0 ? 100 * (all - within) / all : 0;
    }
    double rss = server.RssMb();
    server.Stop();
    for (int fd : idle) close(fd);

    std::string why;
    int64_t stored = 0;
    if (auto db = store::OpenStorage(dir + "/b.db", 1, why))
        for (const auto& p : players) stored += db->PlaceOf(p).value_or(store::Place{}).uploads;
    std::filesystem::remove_all(dir);

    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    double p99 = Percentile(all, 0.99);
    state.counters["crowd_opened"] = double(idle.size());
    state.counters["crowd_held_to_the_end"] = held;
    state.counters["server_rss_mb"] = rss;
    state.counters["uploads_per_s"] = double(accepted + failed) / kSeconds;
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["failed"] = double(failed);
    state.counters["stored_equals_accepted"] = stored == accepted ? 1 : 0;
    state.counters["handled_over_10ms_pct"] = handledOver10ms;
    std::fprintf(stderr, "%s crowd %d: held %d, p50 %.2f ms, p99 %.2f ms, max %.1f ms, %.0f uploads/s, %lld failed, "
                 "stored %s, server RSS %.1f MB, handled over 10 ms %.2f %%\n",
                 slow ? "slow" : "idle", crowd, held, Percentile(all, 0.5), p99, Percentile(all, 1.0), double(accepted + failed) / kSeconds,
                 static_cast<long long>(failed.load()), stored == accepted ? "= accepted" : "!= accepted", rss,
                 handledOver10ms);
    if (int(idle.size()) < crowd || held < crowd) state.SkipWithError("the crowd was not held");
    if (failed > 0 || stored != accepted) state.SkipWithError("uploads lost");
    if (p99 >= kBoundP99Ms) state.SkipWithError("p99 at or over 20 ms");
}
BENCHMARK(BM_UploadsBesideACrowd)
    ->ArgNames({"crowd", "slow"})
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
