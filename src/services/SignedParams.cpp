/*
 * Builds the signed parameter set of a request and writes it as a query string. Compose adds the
 * common values to the caller's and signs the result with GetSign; GetParams then encodes the
 * finished map.
 */
#include "services/SignedParams.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "services/GlobalData.h"
#include "engine/net/Md5.h"
#include "protocol/ApiProtocol.h"
#include "protocol/Hex.h"
#include "protocol/Signature.h"
#include "services/SystemToolPlugin.h"

namespace SignedParams {

std::string GetSign(const ParamMap& map, const std::string& secret) {
    // Md5::Of is overloaded, so a lambda selects the version that takes bytes.
    return Signature::Of(map, secret, [](std::string_view bytes) { return Md5::Of(bytes); });
}

std::string PercentEncode(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            // The high four bits come first, then the low four: '&' (0x26) becomes "%26".
            out += '%';
            out += Hex::UpperDigit(c >> 4);
            out += Hex::UpperDigit(c);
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

// Whole seconds and fraction are scaled apart, because a present-day time in ticks exceeds what a
// double holds exactly. 1.5 gives 10,000,000 + 5,000,000 = 15,000,000; times before 1970 give 0.
int64_t Ticks(double secondsSinceEpoch) {
    double whole = std::floor(secondsSinceEpoch);
    auto ticks = int64_t(whole) * 10'000'000 + int64_t(std::llround((secondsSinceEpoch - whole) * 1e7));
    return ticks < 0 ? 0 : ticks;
}

ParamMap Compose(const ParamMap& extra, const GlobalData& settings, SystemToolPlugin& tool) {
    ParamMap map = extra;
    // Assignment replaces an entry of the same key in extra, so the common values win.
    map[ApiProtocol::kAppKey] = settings.AppKey();
    map[ApiProtocol::kAppTs] = std::to_string(Ticks(Clock::Now()));
    map[ApiProtocol::kChannel] = tool.GetChannelName();
    map[ApiProtocol::kDeviceId] = tool.GetDeviceId();
    map[ApiProtocol::kUp] = tool.GetMobilePlatform();
    // Must stay last: a parameter added or changed after this would not be covered by the
    // signature.
    map[ApiProtocol::kAppSign] = GetSign(map, settings.AppSecret());
    return map;
}

}  // namespace SignedParams
