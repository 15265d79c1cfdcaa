#pragma once
// The server's shared state, seen by the acceptor and every connection.
// Private to the HTTP layer: it is the one place besides the connection
// that includes Asio.
#include <boost/asio.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "HttpServer.h"

namespace http {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
class Connection;

// One of the two is set: a handler for the pool, or one that answers later.
struct RouteEntry {
    std::string endpoint;
    Handler handler;
    AsyncHandler async;
};

struct Core {
    Core(Limits l, int handlerThreads, Metrics& m, bool log)
        : limits(l), metrics(m), logRequests(log), pool(size_t(handlerThreads > 0 ? handlerThreads : 1)) {}
    ~Core() {
        tearingDown = true;
        JoinPool();
    }
    void JoinPool() {
        if (!poolJoined.exchange(true)) pool.join();
    }

    const RouteEntry* Find(const std::string& method, const std::string& path) const {
        auto it = routes.find({method, path});
        return it == routes.end() ? nullptr : &it->second;
    }
    // Counts a new connection in; the refusal's reason when a cap is reached.
    const char* Admit(const asio::ip::address& peer);
    void Register(const std::shared_ptr<Connection>& c);
    // A connection's end: its counts go and, while stopping, the last one
    // ends the drain.
    void Release(const Connection* c, const asio::ip::address& peer);
    void Accept();
    void BeginStop();

    Limits limits;
    Metrics& metrics;
    bool logRequests;
    std::map<std::pair<std::string, std::string>, RouteEntry> routes;
    std::atomic<bool> stopping{false}, running{false}, tearingDown{false}, poolJoined{false};

    std::mutex m;  // guards the counts and the registry
    std::map<asio::ip::address, int> perAddress;
    std::unordered_map<const Connection*, std::weak_ptr<Connection>> open;

    // Destroyed before the counts above: a connection released while the
    // context goes still finds them.
    asio::io_context ioc;
    // The acceptor, its timers, the signals and the stop run on one strand.
    asio::strand<asio::io_context::executor_type> control{asio::make_strand(ioc)};
    tcp::acceptor acceptor{control};
    asio::steady_timer retry{control}, drain{control};
    std::unique_ptr<asio::signal_set> signals;
    int port = 0;
    // Destroyed (joined) first: its tasks hold connections.
    asio::thread_pool pool;
};
}  // namespace http
