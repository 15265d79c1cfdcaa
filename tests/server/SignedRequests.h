#pragma once
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <string>

#include "RequestCheck.h"
#include "services/GlobalData.h"
#include "services/SignedParams.h"

// Requests signed as the game signs them, for tests that talk to servers.
namespace signed_requests {
using SignedParams::ParamMap;

// A tick count of now no other request of this process has used, so that
// requests made in one tick, or read by threads in either order, still
// differ: each is past the last one handed out.
inline int64_t FreshTicks() {
    static std::atomic<int64_t> last{0};
    const int64_t now = RequestCheck::LocalTicksNow();
    int64_t prev = last.load();
    int64_t mine = 0;
    do {
        mine = std::max(prev + 1, now);
    } while (!last.compare_exchange_weak(prev, mine));
    return mine;
}

inline ParamMap Common(int64_t ts = FreshTicks()) {
    return {{"app_key", GlobalData::kDevAppKey},
            {"app_ts", std::to_string(ts)},
            {"channel", "Android"},
            {"device_id", "dev-1"},
            {"up", "ANDROID"}};
}

inline std::string Signed(ParamMap m, const std::string& secret = GlobalData::DevAppSecret()) {
    m["app_sign"] = SignedParams::GetSign(m, secret);
    return SignedParams::GetParams(m);
}

inline std::string UploadQuery(const std::string& openUid) {
    ParamMap m = Common();
    m["open_uid"] = openUid;
    return Signed(m);
}

inline std::string RankBody(int64_t score) {
    return R"({"start_time":1,"end_time":2,"score":)" + std::to_string(score) + "}";
}

struct Reply {
    int http = 0;
    nlohmann::json body;
    int status() const { return body.is_object() && body.contains("status") ? body["status"].get<int>() : -1; }
};

inline Reply Post(const std::string& base, const std::string& path, const std::string& query,
                  const std::string& body = "") {
    httplib::Client c(base);
    auto r = c.Post((path + "?" + query).c_str(), body, "application/json");
    if (!r) return {};
    return {r->status, nlohmann::json::parse(r->body, nullptr, false)};
}

constexpr const char* kLogin = "/whiskbot/api/login/visitor";
constexpr const char* kRank = "/whiskbot/api/auth/game/rank";

// A new visitor's open_uid, or "" when the login failed.
inline std::string NewPlayer(const std::string& base) {
    Reply r = Post(base, kLogin, Signed(Common()));
    if (r.status() != 1000) return "";
    return r.body["data"]["open_uid"].get<std::string>();
}

inline std::string PagePath(const std::string& openUid, const char* language = "en") {
    return "/whiskbot_rank/index.html?open_uid=" + openUid + "&app_key=" + GlobalData::kDevAppKey +
           "&env=prod&language=" + language;
}
}  // namespace signed_requests
