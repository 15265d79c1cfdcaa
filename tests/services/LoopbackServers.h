#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ApiServer.h"
#include "support/InProcessServer.h"
#include "support/LoopbackPort.h"

// Bounded wait for a server thread to enter its accept loop, so that a stop
// right after cannot come before it.
inline void WaitRunning(const std::function<bool()>& running) {
    for (int i = 0; i < 2000 && !running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The real game API server on an ephemeral loopback port, in this process
// on a thread of its own, with a fresh database in dir.
class LocalApiServer : public InProcessServer {
public:
    explicit LocalApiServer(const std::string& dir, const std::string& versionsFile = "")
        : InProcessServer(Config(dir, versionsFile)) {}

private:
    static ServerConfig Config(const std::string& dir, const std::string& versionsFile) {
        ServerConfig c;
        c.port = 0;
        c.dbFile = dir + "/server.db";
        c.versionsFile = versionsFile;
        c.threads = 4;
        return c;
    }
};

// A loopback server answering every API path with what answer() writes;
// with hang set it holds each request until the server is torn down.
class ScriptedServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    explicit ScriptedServer(Handler answer, bool hang = false) : answer_(std::move(answer)), hang_(hang) {
        auto h = [this](const httplib::Request& q, httplib::Response& r) {
            ++hits_;
            if (hang_) {
                std::unique_lock lock(m_);
                cv_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
            }
            answer_(q, r);
        };
        http_.Post(".*", h);
        http_.Get(".*", h);
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        WaitRunning([this] { return http_.is_running(); });
    }
    ~ScriptedServer() {
        {
            std::lock_guard lock(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        http_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int hits() const { return hits_; }

private:
    httplib::Server http_;
    Handler answer_;
    bool hang_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::atomic<int> hits_{0};
};

