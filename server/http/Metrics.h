#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace http {
// The server's counters, rendered in the Prometheus text format. Every
// method may be called from any thread.
class Metrics {
public:
    // An answered request: its endpoint (a route's name, never a client's
    // path), HTTP status and the seconds from its last byte to its answer.
    void Request(const std::string& endpoint, int httpStatus, double seconds);
    // A request the API refused, by its status code.
    void Refusal(int apiStatus);
    void StoreError();
    void ConnectionOpened() { ++open_; }
    void ConnectionClosed() { --open_; }
    void ConnectionRefused(const std::string& reason);
    void TimedOut(const std::string& phase);

    int64_t OpenConnections() const { return open_; }
    std::string Render() const;

    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1.0,  2.5};

private:
    mutable std::mutex m_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<int, uint64_t> refusals_;
    std::map<std::string, uint64_t> refusedConnections_, timeouts_;
    std::array<uint64_t, kBuckets.size()> buckets_{};  // not cumulative; summed when rendered
    uint64_t count_ = 0;
    double sum_ = 0;
    uint64_t storeErrors_ = 0;
    std::atomic<int64_t> open_{0};
};
}  // namespace http
