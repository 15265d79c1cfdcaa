/*
 * Takes in connections, hands each admitted one to a Connection, and winds everything down on a
 * stop. Server is a thin front: the state sits in Core, where m guards the open connections and
 * the per-address counts. Bind opens the acceptor and queues the first accept, whose handler
 * queues the next, but nothing is served until Run lends its threads to ioc. A stop goes through
 * control, and Run returns once no work is left or the drain deadline stops ioc.
 */
#include "HttpServer.h"

#include <csignal>
#include <thread>
#include <vector>

#include "Connection.h"
#include "OpenFiles.h"

namespace http {
namespace {
constexpr int kIoThreads = 2;
constexpr int kReservedFiles = 64;  // the store, logs and the listeners
// The body is 21 bytes with its newline, so Content-Length must change with the text.
constexpr char kRefusal[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 21\r\n"
    "Connection: close\r\n\r\ntoo many connections\n";

// Answers and closes at once, without a connection of its own: a fresh
// socket's send buffer takes these few bytes without blocking.
void Refuse(tcp::socket& s) {
    boost::system::error_code ec;
    s.non_blocking(true, ec);
    // The - 1 leaves out the string's closing NUL.
    s.write_some(asio::buffer(kRefusal, sizeof kRefusal - 1), ec);
    s.shutdown(tcp::socket::shutdown_both, ec);
    s.close(ec);
}

bool OutOfFiles(const boost::system::error_code& ec) {
    return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space || ec == asio::error::no_memory ||
           ec.value() == ENFILE;
}
}  // namespace

// Returns null when the peer is admitted, else the reason counted in the metrics. The address is
// counted under the same lock as the check, and Release takes that count back.
const char* Core::Admit(const asio::ip::address& peer) {
    std::lock_guard lock(m);
    if (int(open.size()) >= limits.maxConnections) return "total";
    int& n = perAddress[peer];
    if (n >= limits.maxPerAddress) {
        // With a limit of 0 or less the lookup above has just added a zero entry; it goes again,
        // so refused addresses do not pile up in the map.
        if (n == 0) perAddress.erase(peer);
        return "per_address";
    }
    ++n;
    return nullptr;
}

void Core::Register(const std::shared_ptr<Connection>& c) {
    std::lock_guard lock(m);
    open.emplace(c.get(), c);
}

void Core::Release(const Connection* c, const asio::ip::address& peer) {
    std::lock_guard lock(m);
    open.erase(c);
    auto it = perAddress.find(peer);
    if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
    // The last connection out ends the drain wait early, so a stop need not sit out the whole
    // timeout. The cancel is posted because a timer must not be used from two threads at once.
    if (stopping && open.empty() && !tearingDown) asio::post(control, [this] { drain.cancel(); });
}

void Core::Accept() {
    acceptor.async_accept(asio::make_strand(ioc), [this](boost::system::error_code ec, tcp::socket s) {
        // Returning without another Accept ends the accept loop.
        if (stopping || ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors: wait for some to come back instead of spinning.
            retry.expires_after(std::chrono::milliseconds(OutOfFiles(ec) ? 50 : 1));
            retry.async_wait([this](boost::system::error_code e) {
                if (!e && !stopping) Accept();
            });
            return;
        }
        boost::system::error_code pe;
        asio::ip::address peer = s.remote_endpoint(pe).address();
        // A peer that has already hung up has no address to count, so Admit is skipped for it.
        const char* refused = pe ? "gone" : Admit(peer);
        if (refused) {
            metrics.ConnectionRefused(refused);
            Refuse(s);
        } else {
            s.set_option(tcp::no_delay(true), pe);  // small answers go out at once, not after a delayed ACK
            auto c = std::make_shared<Connection>(std::move(s), *this, peer);
            Register(c);
            c->Start();
        }
        Accept();
    });
}

void Core::BeginStop() {
    // Only the first call gets past this, so a signal after Stop changes nothing.
    if (stopping.exchange(true)) return;
    boost::system::error_code ec;
    acceptor.close(ec);
    retry.cancel();
    if (signals) signals->cancel(ec);
    // Strong references are taken under the lock and used after it, so m is free while the
    // connections are posted to and let go.
    std::vector<std::shared_ptr<Connection>> live;
    {
        std::lock_guard lock(m);
        for (auto& [p, w] : open)
            if (auto c = w.lock()) live.push_back(std::move(c));
    }
    if (live.empty()) return;
    drain.expires_after(limits.drainTimeout);
    drain.async_wait([this](boost::system::error_code e) {
        if (!e) ioc.stop();  // requests still in flight after the deadline are dropped
    });
    // Runs on each connection's own executor, in turn with its other work there.
    for (auto& c : live) asio::post(c->executor(), [c] { c->CloseIfIdle(); });
}

Server::Server(Limits limits, int handlerThreads, Metrics& metrics, bool logRequests) {
    long files = RaiseOpenFileLimit();
    // A limit of 1024 files gives 960 connections; 16 is the floor, also when the limit could not
    // be read.
    if (limits.maxConnections <= 0) limits.maxConnections = int(std::max(16L, files - kReservedFiles));
    core_ = std::make_unique<Core>(limits, handlerThreads, metrics, logRequests);
}

Server::~Server() = default;

void Server::Route(const std::string& method, const std::string& path, const std::string& endpoint,
                   Handler handler) {
    core_->routes[{method, path}] = RouteEntry{endpoint, std::move(handler), {}};
}

void Server::RouteAsync(const std::string& method, const std::string& path, const std::string& endpoint,
                        AsyncHandler handler) {
    core_->routes[{method, path}] = RouteEntry{endpoint, {}, std::move(handler)};
}

void Server::Defer(std::function<void()> task) { asio::post(core_->pool, std::move(task)); }

bool Server::Bind(const std::string& host, int port, std::string& why) {
    boost::system::error_code ec;
    tcp::resolver resolver(core_->ioc);
    auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    // The first address that gets as far as listening wins. Each step runs only if the one before
    // it succeeded, and a failed address is closed so the next can reopen the acceptor.
    for (const auto& entry : found) {
        tcp::acceptor& a = core_->acceptor;
        a.open(entry.endpoint().protocol(), ec);
        if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) a.bind(entry.endpoint(), ec);
        if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
        if (!ec) {
            core_->port = a.local_endpoint().port();
            core_->Accept();
            return true;
        }
        boost::system::error_code ignored;
        a.close(ignored);
    }
    // ec holds the resolver's error or that of the last address tried.
    why = "cannot listen on " + host + ":" + std::to_string(port) + (ec ? ": " + ec.message() : "");
    return false;
}

int Server::port() const { return core_->port; }

void Server::Run() {
    core_->running = true;
    std::vector<std::thread> extra;
    // The calling thread is one of the kIoThreads, so the count starts at 1.
    for (int i = 1; i < kIoThreads; ++i) extra.emplace_back([this] { core_->ioc.run(); });
    core_->ioc.run();
    for (auto& t : extra) t.join();
    core_->running = false;
}

void Server::Stop() {
    asio::post(core_->control, [this] { core_->BeginStop(); });
}

bool Server::Running() const { return core_->running && !core_->stopping; }

void Server::JoinHandlers() { core_->JoinPool(); }

void Server::StopOnSignals() {
    core_->signals = std::make_unique<asio::signal_set>(core_->control, SIGTERM, SIGINT);
    core_->signals->async_wait([this](boost::system::error_code ec, int) {
        if (!ec) core_->BeginStop();
    });
}
}  // namespace http
