#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "ServerClock.h"
#include "GameApi.h"
#include "ServerConfig.h"
#include "Storage.h"
#include "Versions.h"
#include "http/HttpServer.h"

// The game API (visitor login, rank upload, version check) and the rank page
// on one HTTP server; the health check and the metrics on it too, or on an
// address of their own.
class ApiServer {
public:
    // clock: the server's time (the system's when null).
    explicit ApiServer(ServerConfig config, ServerClock* clock = nullptr);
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

    store::Storage& store() { return *storage_; }

private:
    void Login(const http::Request& req, http::Response& res);
    // Answers from the storage's thread once the upload has committed.
    void Rank(const http::Request& req, http::Reply reply);
    void Version(const http::Request& req, http::Response& res);
    void Page(const http::Request& req, http::Response& res);
    void Art(const http::Request& req, http::Response& res);
    void Health(const http::Request& req, http::Response& res);
    void Metrics(const http::Request& req, http::Response& res);
    bool Checked(const char* endpoint, const http::Request& req, http::Response& res,
                 const std::vector<std::string>& required, std::map<std::string, std::string>& params);
    // One log line for the request; counts its refusal or store error.
    void Log(const char* endpoint, int http, int status, const std::string& note);
    // Answers and logs a refused request.
    void Refuse(const char* endpoint, http::Response& res, int http, int status, const std::string& why);
    // Answers an API result other than ok and says so; false when it was ok.
    bool Refused(const char* endpoint, http::Response& res, GameApi::Result result, const std::string& why = "");

    ServerConfig config_;
    SystemServerClock systemClock_;
    ServerClock& clock_;
    std::unique_ptr<store::Storage> storage_;
    std::unique_ptr<GameApi> api_;
    Versions versions_;
    http::Metrics metrics_;
    std::unique_ptr<http::Server> http_, admin_;
    int port_ = 0;
};
