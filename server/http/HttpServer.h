#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Limits.h"
#include "Message.h"
#include "Metrics.h"

namespace http {
using Handler = std::function<void(const Request&, Response&)>;
// Runs on an I/O thread and must not block: it starts the work and answers
// through the reply when the work is done, from whichever thread.
using AsyncHandler = std::function<void(const Request&, Reply)>;
struct Core;

// An HTTP/1.1 server on Asio: connections wait on a few I/O threads at the
// cost of a socket and a small buffer each, handlers run on a pool of their
// own, and the requests of one connection are answered in order. Every
// phase of a connection has a deadline (Limits); a client address may hold
// only so many connections.
class Server {
public:
    // handlerThreads: the pool the handlers run on. metrics outlives the server.
    Server(Limits limits, int handlerThreads, Metrics& metrics, bool logRequests);
    ~Server();

    // endpoint: the route's name in metrics and log lines. Before Bind.
    void Route(const std::string& method, const std::string& path, const std::string& endpoint, Handler handler);
    void RouteAsync(const std::string& method, const std::string& path, const std::string& endpoint,
                    AsyncHandler handler);
    // Runs task on the handlers' pool (for blocking work an async handler
    // must not do itself).
    void Defer(std::function<void()> task);
    // host: an address or a name; port 0 picks a free one. False with why on failure.
    bool Bind(const std::string& host, int port, std::string& why);
    int port() const;

    // Serves until stopped and every request in flight is answered (or the
    // drain deadline passes). Blocking.
    void Run();
    // Stops accepting, closes the connections that wait for a request and
    // lets those in flight finish. From any thread, before or during Run.
    void Stop();
    bool Running() const;
    // SIGTERM and SIGINT call Stop; before Run.
    void StopOnSignals();
    // After Run: waits for the handlers still on the pool (a drain cut off
    // at its deadline may leave some); tasks deferred later never run.
    void JoinHandlers();

private:
    std::unique_ptr<Core> core_;
};
}  // namespace http
