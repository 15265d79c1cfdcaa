#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "ServerConfig.h"
#include "ServerStore.h"
#include "Versions.h"
#include "http/HttpServer.h"

// The game API (visitor login, rank upload, version check) and the rank page
// on one HTTP server; the health check and the metrics on it too, or on an
// address of their own.
class ApiServer {
public:
    explicit ApiServer(ServerConfig config);
    ~ApiServer();

    // Opens the database, reads the versions file and binds the address;
    // false with why on failure.
    bool Start(std::string& why);
    int port() const { return port_; }
    int adminPort() const { return admin_ ? admin_->port() : port_; }
    // Serves until Stop (blocking); the requests in flight are answered first.
    void Run();
    void Stop();
    bool Running() const;
    // SIGTERM and SIGINT stop it; before Run.
    void StopOnSignals();

    ServerStore& store() { return store_; }

private:
    void Login(const http::Request& req, http::Response& res);
    void Rank(const http::Request& req, http::Response& res);
    void Version(const http::Request& req, http::Response& res);
    void Page(const http::Request& req, http::Response& res);
    void Health(const http::Request& req, http::Response& res);
    void Metrics(const http::Request& req, http::Response& res);
    bool Checked(const char* endpoint, const http::Request& req, http::Response& res,
                 const std::vector<std::string>& required, std::map<std::string, std::string>& params);
    // One log line for the request; counts its refusal or store error.
    void Log(const char* endpoint, int http, int status, const std::string& note);
    // Answers and logs a refused request.
    void Refuse(const char* endpoint, http::Response& res, int http, int status, const std::string& why);
    // Answers a store outcome other than ok and says so; false when it was ok.
    bool Refused(const char* endpoint, http::Response& res, ServerStore::Outcome outcome);

    ServerConfig config_;
    ServerStore store_;
    Versions versions_;
    http::Metrics metrics_;
    std::unique_ptr<http::Server> http_, admin_;
    int port_ = 0;
};
