#pragma once
#include <string>

#include "Storage.h"
#include "http/Limits.h"
#include "protocol/ApiProtocol.h"

// What whiskbot-server runs with; every field has its command-line flag.
struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port (printed at start)
    std::string dbFile = "whiskbot-server.db";
    store::Sync sync = store::Sync::normal;
    std::string versionsFile;  // empty: never an update
    std::string appKey = ApiProtocol::kDevAppKey;
    std::string appSecret = ApiProtocol::kDevAppSecret;
    // The game's assets folder: the rank page's pictures (logo, looks).
    std::string artDir = WHISKBOT_SERVER_ART_DIR;
    int threads = 32;  // the handlers' pool; the storage's connections and commit groups follow it
    bool logRequests = true;  // one stderr line per request (benchmarks turn it off)
    http::Limits limits;
    std::string adminHost;  // empty: health and metrics on the API's address
    int adminPort = 0;
};

// Parses the flags; false with why set on a bad one, help set for --help.
bool ParseServerArgs(int argc, char** argv, ServerConfig& out, bool& help, std::string& why);
std::string ServerUsage();
