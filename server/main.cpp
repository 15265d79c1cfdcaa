/*
 * Runs the server from the command line until SIGINT or SIGTERM calls Stop and Run returns. The
 * exit code is 2 for bad arguments, 1 when the start fails, and 0 after help or a finished run.
 */
#include <csignal>
#include <iostream>

#include "ApiServer.h"

namespace {
// A signal handler receives only the signal number, so it reaches the server through this pointer.
ApiServer* g_server = nullptr;
void OnSignal(int) {
    if (g_server) g_server->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    ServerConfig config;
    bool help = false;
    std::string why;
    if (!ParseServerArgs(argc, argv, config, help, why)) {
        std::cerr << "whiskbot-server: " << why << "\n" << ServerUsage();
        return 2;
    }
    if (help) {
        std::cout << ServerUsage();
        return 0;
    }
    ApiServer server(config);
    if (!server.Start(why)) {
        std::cerr << "whiskbot-server: " << why << "\n";
        return 1;
    }
    // Set before the handlers are installed, so a signal finds the server.
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Tests read the port from this line when they ask for port 0.
    std::cout << "whiskbot-server listening on " << config.host << ":" << server.port() << std::endl;
    server.Run();
    return 0;
}
