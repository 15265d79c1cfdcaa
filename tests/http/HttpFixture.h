#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "ApiServer.h"
#include "RequestCheck.h"
#include "TempDir.h"
#include "services/GlobalData.h"
#include "services/SignedParams.h"
#include "support/InProcessServer.h"

namespace httptest {
// Safety net for reads that wait on the server: long enough never to fire
// on a loaded machine, so a test fails instead of hanging.
constexpr auto kPatience = std::chrono::seconds(20);

// The folder of a served test database (made before the server).
struct ServedDir {
    TempDir dir;
};

// The game API server in this process on an ephemeral loopback port, with
// the limits the test gives it.
class Served : public ServedDir, public InProcessServer {
public:
    explicit Served(const http::Limits& limits, const std::string& adminHost = "")
        : InProcessServer(Config(dir, limits, adminHost)) {}

private:
    static ServerConfig Config(const TempDir& dir, const http::Limits& limits, const std::string& adminHost) {
        ServerConfig c = Quiet(dir / "server.db", 4);
        c.limits = limits;
        c.adminHost = adminHost;
        return c;
    }
};

// A plain TCP client on loopback that sends exactly the bytes it is given.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd_);
            fd_ = -1;
        }
        timeval tv{0, 100'000};  // reads wake up to look at the clock
        if (fd_ >= 0) setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the server has closed its end.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }
    // Whether the server has closed the connection, without waiting.
    bool ClosedByServer() {
        char c;
        ssize_t n = recv(fd_, &c, 1, MSG_DONTWAIT | MSG_PEEK);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    // Reads until the server closes the connection; closed says whether it did.
    std::string ReadToClose(bool& closed) {
        std::string got;
        closed = false;
        for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
            char b[4096];
            ssize_t n = recv(fd_, b, sizeof b, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                closed = true;
                break;
            }
            if (n > 0) got.append(b, size_t(n));
        }
        return got;
    }
    // Reads one answer: its header and a Content-Length body.
    std::string ReadAnswer() {
        for (auto end = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < end;) {
            size_t head = pending_.find("\r\n\r\n");
            if (head != std::string::npos) {
                size_t len = 0, at = pending_.find("Content-Length: ");
                if (at != std::string::npos && at < head) len = std::stoul(pending_.substr(at + 16));
                if (pending_.size() >= head + 4 + len) {
                    std::string one = pending_.substr(0, head + 4 + len);
                    pending_.erase(0, one.size());
                    return one;
                }
            }
            char b[4096];
            ssize_t n = recv(fd_, b, sizeof b, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
            if (n > 0) pending_.append(b, size_t(n));
        }
        return {};
    }

private:
    int fd_ = -1;
    std::string pending_;
};

inline std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// The answer's status line code; 0 when there is none.
inline int StatusOf(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") && answer.size() >= 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

inline std::string BodyOf(const std::string& answer) {
    size_t head = answer.find("\r\n\r\n");
    return head == std::string::npos ? "" : answer.substr(head + 4);
}

// Metric lines "name{labels} value" of a /metrics body, by "name{labels}".
inline std::map<std::string, double> MetricValues(const std::string& text) {
    std::map<std::string, double> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t sp = line.rfind(' ');
        if (sp != std::string::npos) out[line.substr(0, sp)] = std::strtod(line.c_str() + sp + 1, nullptr);
    }
    return out;
}

// The server's metrics; empty when it would not answer. A few tries: on a
// busy machine a short deadline the test set may cut the scrape off too.
inline std::map<std::string, double> ScrapeMetrics(int port) {
    for (int i = 0; i < 20; ++i) {
        RawClient c(port);
        c.Send(Get("/metrics"));
        std::string answer = c.ReadAnswer();
        if (StatusOf(answer) == 200) return MetricValues(BodyOf(answer));
    }
    return {};
}

// The metric once it reaches want, or its last value after a bounded wait:
// a client sees its connection cut before the server has counted the cut.
inline double MetricReaching(int port, const std::string& name, double want) {
    double v = 0;
    for (int i = 0; i < 500; ++i) {
        v = ScrapeMetrics(port)[name];
        if (v >= want) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return v;
}

// A signed query for the API, with the development key pair.
inline std::string SignedQuery(SignedParams::ParamMap extra = {}, int64_t shift = 0) {
    SignedParams::ParamMap m = {{"app_key", GlobalData::kDevAppKey},
                                {"app_ts", std::to_string(RequestCheck::LocalTicksNow() + shift)},
                                {"channel", "Android"},
                                {"device_id", "dev-1"},
                                {"up", "ANDROID"}};
    for (auto& [k, v] : extra) m[k] = v;
    m["app_sign"] = SignedParams::GetSign(m, GlobalData::DevAppSecret());
    return SignedParams::GetParams(m);
}
}  // namespace httptest
