#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

// One HTTP request. Only GET and POST are sent.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// The state of a sent request, filled in by Http::Poll on the main loop.
struct HttpCall {
    bool done = false;
    // Set when an answer arrived (any status code); otherwise error says why.
    bool answered = false;
    long status = 0;
    std::string body;
    std::string error;

    // Engine side.
    struct Transfer;
    std::unique_ptr<Transfer> transfer;
    ~HttpCall();
};
using HttpCallPtr = std::shared_ptr<HttpCall>;

// The HTTP client: libcurl's multi interface, driven once per frame from the
// frame loop, so no request ever blocks a frame and no thread of ours runs.
namespace Http {
struct Limits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 3;
};
// The limits every new request gets. Tests lower the timeouts.
Limits& DefaultLimits();

// Starts a request; it runs as frames poll. A request that cannot even be
// set up completes at once with an error.
HttpCallPtr Send(HttpRequest request);
// Moves every request on without waiting and completes the finished ones.
void Poll();
// Cancels every request in flight (at quit); each completes with an error.
void CancelAll();
size_t InFlight();
}  // namespace Http

// co_await WaitForRequest{call}: resumes on the first routine pass after the
// request has completed.
struct WaitForRequest : WaitUntil {
    explicit WaitForRequest(HttpCallPtr call) : WaitUntil{[c = std::move(call)] { return c->done; }} {}
};
