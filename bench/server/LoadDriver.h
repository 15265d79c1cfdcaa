#pragma once
// Loopback load for HTTP servers: keep-alive clients sending requests for a
// fixed time, and the two reference servers the game API server is measured
// against, built on the same cpp-httplib settings as it.
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct BenchRequest {
    bool post = true;
    std::string path, body;
};

struct LoadResult {
    double perSecond = 0;
    std::vector<double> latenciesMs;
    int64_t ok = 0, bad = 0;
};

// clients keep-alive connections, spread over bases, each sending what
// make(client, n) gives for `seconds`; ok(status, body) says a good answer.
inline LoadResult Drive(const std::vector<std::string>& bases, int clients, double seconds,
                        const std::function<BenchRequest(int, int)>& make,
                        const std::function<bool(int, const std::string&)>& ok) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> lat(static_cast<size_t>(clients));
    std::atomic<int64_t> good{0}, bad{0};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k)
        threads.emplace_back([&, k] {
            httplib::Client c(bases[size_t(k) % bases.size()]);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            for (int n = 0; Clock::now() < end; ++n) {
                BenchRequest q = make(k, n);
                auto t0 = Clock::now();
                auto r = q.post ? c.Post(q.path.c_str(), q.body, "application/json") : c.Get(q.path.c_str());
                lat[size_t(k)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                (r && ok(r->status, r->body) ? good : bad)++;
            }
        });
    for (std::thread& t : threads) t.join();
    LoadResult out;
    for (auto& l : lat) out.latenciesMs.insert(out.latenciesMs.end(), l.begin(), l.end());
    out.ok = good;
    out.bad = bad;
    out.perSecond = double(good + bad) / seconds;
    return out;
}

// Answers every request on the game's paths with "ok", or with "ok" after one
// SQLite insert (WAL, NORMAL sync, one prepared statement behind a lock).
class ReferenceServer {
public:
    ReferenceServer(const std::string& dbFile, bool insert) {
        if (insert) {
            sqlite3_open(dbFile.c_str(), &db_);
            sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE IF NOT EXISTS hits (id INTEGER PRIMARY KEY, body TEXT NOT NULL);",
                         nullptr, nullptr, nullptr);
            sqlite3_prepare_v2(db_, "INSERT INTO hits(body) VALUES(?1);", -1, &insert_, nullptr);
        }
        http_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        http_.set_tcp_nodelay(true);
        http_.set_keep_alive_max_count(100000);
        http_.set_payload_max_length(64 * 1024);
        auto answer = [this](const httplib::Request& q, httplib::Response& r) {
            if (insert_) {
                std::lock_guard lock(mutex_);
                const std::string& v = q.body.empty() ? q.target : q.body;
                sqlite3_bind_text(insert_, 1, v.data(), int(v.size()), SQLITE_TRANSIENT);
                sqlite3_step(insert_);
                sqlite3_reset(insert_);
            }
            r.set_content("ok", "text/plain");
        };
        http_.Post("/whiskbot/api/auth/game/rank", answer);
        http_.Get("/whiskbot_rank/index.html", answer);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !http_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ReferenceServer() {
        http_.stop();
        thread_.join();
        sqlite3_finalize(insert_);
        if (db_) sqlite3_close(db_);
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server http_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::mutex mutex_;
    int port_ = 0;
    std::thread thread_;
};
