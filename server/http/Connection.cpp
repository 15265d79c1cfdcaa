/*
 * Carries one client connection through a chain of asynchronous steps: header, body, dispatch to a
 * route, write, then the wait for the next request. Each pending step holds a shared_ptr to the
 * connection, so the object lives until the last one ends. Handlers may answer from other threads,
 * but their answers are dispatched to the stream's executor before they touch the connection's
 * state. Errors of the stream steps meet in Fail, which either closes or sends a last answer.
 */
#include "Connection.h"

#include <boost/beast/core/string.hpp>

#include "LogLine.h"
#include "Query.h"

namespace http {
namespace beast = boost::beast;
namespace bhttp = beast::http;
using Clock = std::chrono::steady_clock;

namespace {
constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr size_t kLoggedPathMax = 200;

// Ends that come from the peer leaving or from our own close; Fail closes on them without an
// answer.
bool Quiet(const beast::error_code& ec) {
    return ec == bhttp::error::end_of_stream || ec == bhttp::error::partial_message || ec == asio::error::eof ||
           ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
           ec == asio::error::broken_pipe || ec == asio::error::bad_descriptor;
}
}  // namespace

Connection::Connection(tcp::socket socket, Core& core, asio::ip::address peer)
    : core_(core),
      peer_(peer),
      stream_(std::move(socket)),
      buffer_(core.limits.maxHeaderBytes + core.limits.maxBodyBytes + 4096) {
    core_.metrics.ConnectionOpened();
}

Connection::~Connection() {
    core_.metrics.ConnectionClosed();
    core_.Release(this, peer_);
}

void Connection::Start() {
    // shared_from_this needs an owning shared_ptr, so the first read cannot start in the
    // constructor.
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
}

void Connection::CloseIfIdle() {
    if (!inFlight_) Close();
}

void Connection::WaitForRequest() {
    if (core_.stopping) return Close();
    if (buffer_.size() > 0) return ReadHeader();  // the next request is here already
    // The buffer is empty here, so a connection that only waits gives its memory back.
    buffer_.shrink_to_fit();
    stream_.expires_after(core_.limits.idleTimeout);
    // Waits with a plain read so that the idle deadline covers the quiet time and the header
    // deadline starts only with the first bytes.
    stream_.async_read_some(buffer_.prepare(1024), [self = shared_from_this()](beast::error_code ec, size_t n) {
        if (ec) return self->Fail(ec, "idle");
        self->buffer_.commit(n);
        self->ReadHeader();
    });
}

void Connection::ReadHeader() {
    if (closed_) return;
    // A Beast parser serves one message, so each request gets a new one; the limits must be set
    // before the read.
    parser_.emplace();
    parser_->header_limit(uint32_t(core_.limits.maxHeaderBytes));
    parser_->body_limit(core_.limits.maxBodyBytes);
    stream_.expires_after(core_.limits.headerTimeout);
    bhttp::async_read_header(stream_, buffer_, *parser_,
                             [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHeader(ec); });
}

void Connection::OnHeader(beast::error_code ec) {
    if (ec) return Fail(ec, "header");
    if (closed_) return;
    inFlight_ = true;
    const auto& req = parser_->get();
    version_ = req.version();
    // The client holds its body back until it gets this interim answer; a request that is already
    // complete needs none.
    if (!parser_->is_done() && beast::iequals(req[bhttp::field::expect], "100-continue")) {
        stream_.expires_after(core_.limits.writeTimeout);
        asio::async_write(stream_, asio::buffer(kContinue, sizeof kContinue - 1),
                          [self = shared_from_this()](beast::error_code e, size_t) {
                              if (e) return self->Fail(e, "write");
                              self->ReadBody();
                          });
        return;
    }
    ReadBody();
}

void Connection::ReadBody() {
    if (parser_->is_done()) return Dispatch();
    stream_.expires_after(core_.limits.bodyTimeout);
    bhttp::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
        if (ec) return self->Fail(ec, "body");
        self->Dispatch();
    });
}

void Connection::Dispatch() {
    // No stream deadline runs while the handler works; Write sets the next one.
    stream_.expires_never();
    auto& req = parser_->get();
    Request r;
    r.method = std::string(req.method_string());
    std::string_view target(req.target().data(), req.target().size());
    size_t q = target.find('?');
    // For "/a?x=1" q is 2 and the path "/a"; without a '?' q is npos and substr takes the whole
    // target.
    r.path = std::string(target.substr(0, q));
    if (q != std::string_view::npos) r.params = ParseQuery(target.substr(q + 1));
    auto type = req[bhttp::field::content_type];
    if (std::string_view(type.data(), type.size()).starts_with("application/x-www-form-urlencoded"))
        for (auto& p : ParseQuery(req.body())) r.params.push_back(std::move(p));
    // Moved only after the form fields were parsed from it; they follow the query's parameters in
    // r.params.
    r.body = std::move(req.body());
    bool keepAlive = req.keep_alive();
    // The request's strings go with the parser, so everything needed later has been copied or
    // moved out by now. Bytes of a following request stay in buffer_.
    parser_.reset();

    // A browser asks before it posts from a page on another address (the
    // game's web build): every API path may be called from any page, with no
    // credentials (the requests are signed, there are no cookies).
    if (r.method == "OPTIONS" && (core_.Find("GET", r.path) || core_.Find("POST", r.path)))
        return AnswerPreflight(keepAlive);
    const RouteEntry* route = core_.Find(r.method, r.path);
    if (!route) return AnswerHere(404, "not found\n", keepAlive, r.method + " " + r.path.substr(0, kLoggedPathMax));
    // The answer comes back to this connection's strand from whichever
    // thread has it; the time counts from the request's last byte.
    Reply reply([self = shared_from_this(), route, keepAlive, t0 = Clock::now()](Response out) {
        self->core_.metrics.Request(route->endpoint, out.status,
                                    std::chrono::duration<double>(Clock::now() - t0).count());
        asio::dispatch(self->executor(), [self, out = std::move(out), keepAlive]() mutable {
            self->Write(std::move(out), keepAlive);
        });
    });
    // An async handler is called right on the connection's thread and answers later through reply;
    // a plain one may block, so it runs on the pool.
    if (route->async) {
        try {
            route->async(r, reply);
        } catch (...) {  // a handler's fault answers 500 and keeps the server up
            reply.Send(ServerError());
        }
        return;
    }
    asio::post(core_.pool, [route, r = std::move(r), reply] {
        Response out;
        try {
            route->handler(r, out);
        } catch (...) {
            out = ServerError();
        }
        reply.Send(std::move(out));
    });
}

void Connection::AnswerHere(int status, const char* text, bool keepAlive, const std::string& what) {
    core_.metrics.Request("other", status, 0);
    if (core_.logRequests) WriteLogLine("http: HTTP " + std::to_string(status) + " " + what);
    Response res;
    res.status = status;
    res.set_content(text, "text/plain");
    Write(std::move(res), keepAlive);
}

void Connection::AnswerPreflight(bool keepAlive) {
    core_.metrics.Request("other", 204, 0);
    Response res;
    res.status = 204;
    // An empty type makes Write leave the Content-Type header out, as this answer has no body.
    res.contentType.clear();
    res.headers = {{"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                   {"Access-Control-Allow-Headers", "Content-Type"},
                   {"Access-Control-Max-Age", "86400"}};
    Write(std::move(res), keepAlive);
}

void Connection::Write(Response res, bool keepAlive) {
    // A handler may finish after the connection was closed; its answer is dropped here.
    if (closed_) return;
    // Also set for answers to a header that never completed, so CloseIfIdle does not cut them off.
    inFlight_ = true;
    answer_ = {};
    answer_.version(version_);
    answer_.result(unsigned(res.status));
    if (!res.contentType.empty()) answer_.set(bhttp::field::content_type, res.contentType);
    answer_.set(bhttp::field::access_control_allow_origin, "*");
    // Set after the defaults, so a handler's header replaces one of the same name.
    for (const auto& [name, value] : res.headers) answer_.set(name, value);
    answer_.body() = std::move(res.body);
    // Once the server stops, the answer itself tells the client that the connection ends.
    bool keep = keepAlive && !core_.stopping;
    answer_.keep_alive(keep);
    // Derives Content-Length from the body, so it has to come after the body is set.
    answer_.prepare_payload();
    stream_.expires_after(core_.limits.writeTimeout);
    // The write refers to answer_ until it completes, which is why the answer is a member and not
    // a local.
    bhttp::async_write(stream_, answer_, [self = shared_from_this(), keep](beast::error_code ec, size_t) {
        self->OnWritten(ec, keep);
    });
}

void Connection::OnWritten(beast::error_code ec, bool keepAlive) {
    inFlight_ = false;
    answer_ = {};
    if (ec) return Fail(ec, "write");
    if (!keepAlive) return Close();
    WaitForRequest();
}

void Connection::Fail(beast::error_code ec, const char* phase) {
    // Close makes the pending operations end with an error; their handlers arrive here and stop.
    if (closed_) return;
    // Beast has already closed the socket on a timeout, so no answer can be sent; the phase only
    // labels the metric.
    if (ec == beast::error::timeout) {
        core_.metrics.TimedOut(phase);
        return Close();
    }
    if (Quiet(ec) || std::string_view(phase) == "idle" || std::string_view(phase) == "write") return Close();
    // The request itself is at fault: say so, then close.
    if (ec == bhttp::error::header_limit) return AnswerHere(431, "header too large\n", false, "header too large");
    if (ec == bhttp::error::body_limit) return AnswerHere(413, "body too large\n", false, "body too large");
    // Compares categories, not codes: bad_target merely stands for Beast's HTTP errors, so a bad
    // method or version gets 400 too.
    if (ec.category() == bhttp::make_error_code(bhttp::error::bad_target).category())
        return AnswerHere(400, "bad request\n", false, "bad request");
    Close();
}

void Connection::Close() {
    if (closed_) return;
    closed_ = true;
    inFlight_ = false;
    beast::error_code ec;
    // The peer may be gone already, so the error is ignored.
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
}
}  // namespace http
