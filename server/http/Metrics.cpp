/*
 * Counts what the server does and renders the totals as Prometheus text. The recording methods and
 * Render take the same mutex, so one rendering shows the locked counters at a single moment; the
 * number of open connections is an atomic outside it. Durations are stored one count per bucket
 * and added up only in Render, which keeps recording cheap.
 */
#include "Metrics.h"

#include <cstdio>

namespace http {
namespace {
std::string Number(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// Writes one labelled counter family. label turns a map key into the text between the braces; an
// empty map still gets its HELP and TYPE lines.
template <class Map, class Label>
void Family(std::string& out, const char* name, const char* help, const Map& values, Label label) {
    out.append("# HELP ").append(name).append(" ").append(help).append("\n# TYPE ").append(name).append(" counter\n");
    for (const auto& [k, v] : values)
        out.append(name).append("{").append(label(k)).append("} ").append(std::to_string(v)).append("\n");
}
}  // namespace

void Metrics::Request(const std::string& endpoint, int httpStatus, double seconds) {
    std::lock_guard lock(m_);
    ++requests_[{endpoint, httpStatus}];
    // Finds the first bucket whose upper bound is not below the duration: 0.003 s goes to the
    // 0.005 bucket, and so does exactly 0.005.
    size_t i = 0;
    while (i < kBuckets.size() && seconds > kBuckets[i]) ++i;
    // Anything over 2.5 s has no bucket of its own and shows up only in count_ and sum_.
    if (i < kBuckets.size()) ++buckets_[i];
    ++count_;
    sum_ += seconds;
}

void Metrics::Refusal(int apiStatus) {
    std::lock_guard lock(m_);
    ++refusals_[apiStatus];
}

void Metrics::StoreError() {
    std::lock_guard lock(m_);
    ++storeErrors_;
}

void Metrics::ConnectionRefused(const std::string& reason) {
    std::lock_guard lock(m_);
    ++refusedConnections_[reason];
}

void Metrics::TimedOut(const std::string& phase) {
    std::lock_guard lock(m_);
    ++timeouts_[phase];
}

std::string Metrics::Render() const {
    std::lock_guard lock(m_);
    std::string out;
    Family(out, "whiskbot_http_requests_total", "Answered requests by endpoint and HTTP status.", requests_,
           [](const auto& k) { return "endpoint=\"" + k.first + "\",code=\"" + std::to_string(k.second) + "\""; });
    Family(out, "whiskbot_api_refusals_total", "Requests the API refused, by status code.", refusals_,
           [](int k) { return "status=\"" + std::to_string(k) + "\""; });
    out += "# HELP whiskbot_store_errors_total Requests that failed in the store.\n"
           "# TYPE whiskbot_store_errors_total counter\n"
           "whiskbot_store_errors_total " + std::to_string(storeErrors_) + "\n";
    const char* h = "whiskbot_http_request_duration_seconds";
    out += std::string("# HELP ") + h + " Seconds from a request's last byte to its answer.\n# TYPE " + h +
           " histogram\n";
    // Each le bucket must include all the smaller ones: stored counts 2, 0, 1 are written as 2, 2,
    // 3.
    uint64_t cumulative = 0;
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        cumulative += buckets_[i];
        out += std::string(h) + "_bucket{le=\"" + Number(kBuckets[i]) + "\"} " + std::to_string(cumulative) + "\n";
    }
    // count_ also holds the durations beyond the last bound, so +Inf always equals _count.
    out += std::string(h) + "_bucket{le=\"+Inf\"} " + std::to_string(count_) + "\n";
    out += std::string(h) + "_sum " + Number(sum_) + "\n" + h + "_count " + std::to_string(count_) + "\n";
    out += "# HELP whiskbot_http_connections_open Connections open now.\n"
           "# TYPE whiskbot_http_connections_open gauge\n"
           "whiskbot_http_connections_open " + std::to_string(open_.load()) + "\n";
    Family(out, "whiskbot_http_connections_refused_total", "Connections closed at once, by reason.",
           refusedConnections_, [](const std::string& k) { return "reason=\"" + k + "\""; });
    Family(out, "whiskbot_http_timeouts_total", "Connections cut off by a deadline, by phase.", timeouts_,
           [](const std::string& k) { return "phase=\"" + k + "\""; });
    return out;
}
}  // namespace http
