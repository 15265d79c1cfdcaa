#include <iostream>

#include "ApiServer.h"
#include "http/LogLine.h"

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
    server.StopOnSignals();
    // Tests read the port from this line when they ask for port 0.
    std::cout << "whiskbot-server listening on " << config.host << ":" << server.port() << std::endl;
    if (!config.adminHost.empty())
        std::cout << "whiskbot-server admin on " << config.adminHost << ":" << server.adminPort() << std::endl;
    server.Run();
    // The store closes as the server goes; its last request lines come first.
    http::FlushLog();
    std::cerr << "whiskbot-server: stopped\n";
    return 0;
}
