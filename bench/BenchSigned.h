#pragma once
// A signed API query as the game sends it, for the server benchmarks.
#include <cstdint>
#include <map>
#include <string>

#include "RequestCheck.h"
#include "ServerConfig.h"

inline std::string SignedBenchQuery(std::map<std::string, std::string> m, int64_t ts) {
    static const ServerConfig c;
    m["app_key"] = c.appKey;
    m["app_ts"] = std::to_string(ts);
    m["channel"] = "Android";
    m["device_id"] = "bench";
    m["up"] = "ANDROID";
    m["app_sign"] = RequestCheck::Sign(m, c.appSecret);
    std::string q;
    for (const auto& [k, v] : m) q += (q.empty() ? "" : "&") + k + "=" + v;
    return q;
}
