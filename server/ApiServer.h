#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "ServerConfig.h"
#include "ServerStore.h"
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
    explicit ApiServer(ServerConfig config);
    ~ApiServer();

    // Opens the database, reads the versions file and binds the address;
    // false with why on failure.
    bool Start(std::string& why);
    int port() const { return port_; }
    // Serves until Stop (blocking).
    void Run();
    void Stop();
    bool Running() const;

    ServerStore& store() { return store_; }

private:
    void Login(const httplib::Request& req, httplib::Response& res);
    void Rank(const httplib::Request& req, httplib::Response& res);
    void Version(const httplib::Request& req, httplib::Response& res);
    void Page(const httplib::Request& req, httplib::Response& res);
    void Art(const httplib::Request& req, httplib::Response& res);
    bool Checked(const char* endpoint, const httplib::Request& req, httplib::Response& res,
                 const std::vector<std::string>& required, std::map<std::string, std::string>& params);
    void Log(const char* endpoint, int http, int status, const std::string& note);
    // Answers and logs a refused request.
    void Refuse(const char* endpoint, httplib::Response& res, int http, int status, const std::string& why);
    // Answers a store outcome other than ok and says so; false when it was ok.
    bool Refused(const char* endpoint, httplib::Response& res, ServerStore::Outcome outcome);

    ServerConfig config_;
    ServerStore store_;
    Versions versions_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};
