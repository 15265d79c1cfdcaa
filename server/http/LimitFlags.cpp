/*
 * Turns command-line text into Limits and prints the matching help. ParseLimitFlag picks the field
 * a flag names, checks the value's range and writes it only when it is good, so a bad value leaves
 * the earlier setting in place.
 */
#include "LimitFlags.h"

#include <cmath>
#include <cstdlib>

namespace http {
namespace {
constexpr double kMinSeconds = 0.05, kMaxSeconds = 3600;
constexpr long kMaxPerAddress = 1'000'000;

bool Seconds(const std::string& v, Limits::Ms& out) {
    char* end = nullptr;
    double s = std::strtod(v.c_str(), &end);
    // The end check refuses trailing text such as "10s". NaN needs isfinite, since it would pass
    // both range comparisons.
    if (v.empty() || *end != '\0' || !std::isfinite(s) || s < kMinSeconds || s > kMaxSeconds) return false;
    out = Limits::Ms(std::llround(s * 1000));
    return true;
}

// Adding 1000 and cutting the first digit keeps leading zeros: 50 ms gives 1050, then "050", so
// "0.050". Whole seconds get no fraction.
std::string Secs(Limits::Ms ms) {
    std::string s = std::to_string(ms.count() / 1000);
    if (ms.count() % 1000) s += "." + std::to_string(ms.count() % 1000 + 1000).substr(1);
    return s;
}
}  // namespace

FlagResult ParseLimitFlag(const std::string& flag, const std::string& value, Limits& out, std::string& why) {
    Limits::Ms* timeout = flag == "--header-timeout" ? &out.headerTimeout
                          : flag == "--body-timeout" ? &out.bodyTimeout
                          : flag == "--idle-timeout" ? &out.idleTimeout
                                                     : nullptr;
    if (timeout) {
        if (Seconds(value, *timeout)) return FlagResult::ok;
        why = flag + " takes seconds from 0.05 to 3600";
        return FlagResult::bad;
    }
    if (flag != "--max-per-address") return FlagResult::notMine;
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    // A number too big for long comes back as the largest long, so the upper bound refuses it too.
    if (value.empty() || *end != '\0' || n < 1 || n > kMaxPerAddress) {
        why = "--max-per-address takes a whole number from 1 to 1000000";
        return FlagResult::bad;
    }
    out.maxPerAddress = int(n);
    return FlagResult::ok;
}

std::string LimitUsage() {
    // A fresh Limits supplies the defaults, so the help follows the struct.
    Limits d;
    return "  --header-timeout S  seconds for a request's header, from its first byte or the accept\n"
           "                      (default " + Secs(d.headerTimeout) + ")\n"
           "  --body-timeout S    seconds for a request's body, after its header (default " + Secs(d.bodyTimeout) +
           ")\n"
           "  --idle-timeout S    seconds a kept-alive connection may wait for its next request (default " +
           Secs(d.idleTimeout) + ")\n"
           "  --max-per-address N open connections one client address may hold (default " +
           std::to_string(d.maxPerAddress) + ")\n";
}
}  // namespace http
