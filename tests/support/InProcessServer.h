#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ApiServer.h"

// The game API server in this process, run on a thread of its own with the
// configuration given (port 0: an ephemeral loopback port); stopped when it
// goes.
class InProcessServer {
public:
    explicit InProcessServer(const ServerConfig& c) : server_(std::make_unique<ApiServer>(c)) {
        started_ = server_->Start(error_);
        if (!started_) return;
        thread_ = std::thread([this] { server_->Run(); });
        for (int i = 0; i < 2000 && !server_->Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~InProcessServer() {
        if (!started_) return;
        server_->Stop();
        thread_.join();
    }
    // A configuration on the database db (a file, or a PostgreSQL URL) on
    // any free port, not logging requests.
    static ServerConfig Quiet(const std::string& db, int threads = ServerConfig{}.threads) {
        ServerConfig c;
        c.port = 0;
        c.dbFile = db;
        c.threads = threads;
        c.logRequests = false;
        return c;
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    bool ok() const { return started_; }
    const std::string& error() const { return error_; }
    int port() const { return server_->port(); }
    int adminPort() const { return server_->adminPort(); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port()); }
    store::Storage& store() { return server_->store(); }

private:
    std::unique_ptr<ApiServer> server_;
    std::thread thread_;
    bool started_ = false;
    std::string error_;
};
