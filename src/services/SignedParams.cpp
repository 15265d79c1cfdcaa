/*
 * Builds the signed query parameters of a request. Compose merges the caller's entries with the
 * common ones and signs the result with GetSign; GetParams then turns such a map into the query
 * string. The signature depends on the map's sorted key order, so both walk the map in that same
 * order.
 */
#include "services/SignedParams.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/GlobalData.h"
#include "services/MD5Helper.h"
#include "services/SystemToolPlugin.h"

namespace SignedParams {

std::string GetSign(const ParamMap& map, const std::string& secret) {
    std::string base;
    for (const auto& [key, value] : map) {
        base += key;
        base += value;
    }
    // The secret goes last, with no separators anywhere: {a=1, b=2} with secret S hashes "a1b2S".
    base += secret;
    std::string sign = MD5Helper::CalcMD5(base);
    // The base holds the secret: wipe it rather than leave it in freed memory.
    std::fill(base.begin(), base.end(), '\0');
    return sign;
}

std::string PercentEncode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string GetParams(const ParamMap& map) {
    std::string out;
    for (const auto& [key, value] : map) {
        if (!out.empty()) out += '&';
        out += PercentEncode(key);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

int64_t Ticks(double secondsSinceEpoch) {
    double whole = std::floor(secondsSinceEpoch);
    // Whole seconds are scaled as integers because a present-day time times 1e7 exceeds what a
    // double holds exactly. 1.5 gives 10000000 + 5000000 = 15000000; times before the epoch end at
    // 0.
    auto ticks = int64_t(whole) * 10'000'000 + int64_t(std::llround((secondsSinceEpoch - whole) * 1e7));
    return ticks < 0 ? 0 : ticks;
}

ParamMap Compose(const ParamMap& extra) {
    SystemToolPlugin& tool = SystemToolPlugin::Instance();
    ParamMap map = extra;
    // From here on, a common parameter overwrites an entry of the same name in extra.
    map["app_key"] = GlobalData::AppKey();
    map["app_ts"] = std::to_string(Ticks(Clock::Now()));
    map["channel"] = tool.GetChannelName();
    map["device_id"] = tool.GetDeviceId();
    map["up"] = tool.GetMobilePlatform();
    // The right side is evaluated before the key is inserted, so the app_sign entry added here is
    // not part of what it signs.
    map["app_sign"] = GetSign(map, GlobalData::AppSecret());
    return map;
}

}  // namespace SignedParams
