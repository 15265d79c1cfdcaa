#pragma once
#include <chrono>
#include <cstddef>

namespace http {
// What one client may take of the server. A deadline covers the whole phase
// (the header, the body, the idle wait between requests), so bytes dripped
// slowly do not extend it.
struct Limits {
    using Ms = std::chrono::milliseconds;
    Ms headerTimeout{10'000};  // from the first byte (or the accept) to the header's end
    Ms bodyTimeout{10'000};    // from the header's end to the body's end
    Ms idleTimeout{30'000};    // keep-alive wait for the next request's first byte
    Ms writeTimeout{10'000};   // the answer, for a client that does not read it
    Ms drainTimeout{10'000};   // on stop, for the requests in flight
    int maxPerAddress = 128;   // open connections from one client address
    int maxConnections = 0;    // all open connections; 0: what the open-file limit allows
    size_t maxHeaderBytes = 8 * 1024;
    size_t maxBodyBytes = 64 * 1024;
};
}  // namespace http
