#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "ServerClock.h"
#include "GameApi.h"
#include "ServerConfig.h"
#include "Storage.h"
#include "Versions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The game API (visitor login, rank upload, version check) and the rank page
// on one HTTP server.
class ApiServer {
public:
    // clock: the server's time (the system's when null).
    explicit ApiServer(ServerConfig config, ServerClock* clock = nullptr);
    ~ApiServer();

    // Opens the database, reads the versions file and binds the address;
    // false with why on failure.
    bool Start(std::string& why);
    int port() const { return port_; }
    // Serves until Stop (blocking).
    void Run();
    void Stop();
    bool Running() const;

    store::Storage& store() { return *storage_; }

private:
    void Login(const httplib::Request& req, httplib::Response& res);
    void Rank(const httplib::Request& req, httplib::Response& res);
    void Version(const httplib::Request& req, httplib::Response& res);
    void Page(const httplib::Request& req, httplib::Response& res);
    bool Checked(const char* endpoint, const httplib::Request& req, httplib::Response& res,
                 const std::vector<std::string>& required, std::map<std::string, std::string>& params);
    void Log(const char* endpoint, int http, int status, const std::string& note);
    // Answers and logs a refused request.
    void Refuse(const char* endpoint, httplib::Response& res, int http, int status, const std::string& why);
    // Answers an API result other than ok and says so; false when it was ok.
    bool Refused(const char* endpoint, httplib::Response& res, GameApi::Result result, const std::string& why = "");

    ServerConfig config_;
    SystemServerClock systemClock_;
    ServerClock& clock_;
    std::unique_ptr<store::Storage> storage_;
    std::unique_ptr<GameApi> api_;
    Versions versions_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};
