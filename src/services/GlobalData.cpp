#include "services/GlobalData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/WebLink.h"

namespace {
struct Values {
    std::string apiBase = GlobalData::kDefaultApiBase;
    std::string rankBase = GlobalData::kDefaultApiBase;
    std::string appKey = GlobalData::kDevAppKey;
    std::string appSecret = GlobalData::DevAppSecret();
    std::string sdkKey = GlobalData::kDevSdkKey;
    std::string shareUrl = GlobalData::kDefaultApiBase;
    std::string language = "English";
    bool on = true;
};

Values& V() {
    static Values v;
    return v;
}

bool AllOf(const std::string& s, size_t n, bool (*ok)(char)) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool LowerHex(char c) { return Digit(c) || (c >= 'a' && c <= 'f'); }
bool EightDigits(const std::string& s) { return AllOf(s, 8, Digit); }
bool Hex32(const std::string& s) { return AllOf(s, 32, LowerHex); }

// One row per setting: its config member, where it goes, the form it must
// have, and whether the value may be quoted in the error line.
struct Setting {
    const char* member;
    std::string Values::*field;
    bool (*valid)(const std::string&);
    const char* form;
    bool secret;
};
const Setting kSettings[] = {
    {"apiBaseUrl", &Values::apiBase, &WebLink::IsWebLink, "an http or https address", false},
    {"rankBaseUrl", &Values::rankBase, &WebLink::IsWebLink, "an http or https address", false},
    {"appKey", &Values::appKey, &EightDigits, "8 decimal digits", false},
    {"appSecret", &Values::appSecret, &Hex32, "32 lowercase hexadecimal characters", true},
    {"sdkKey", &Values::sdkKey, &Hex32, "32 lowercase hexadecimal characters", false},
    {"shareUrl", &Values::shareUrl, &WebLink::IsWebLink, "an http or https address", false},
};

std::string TrimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

const char* GlobalData::DevAppSecret() { return ApiProtocol::kDevAppSecret; }

void GlobalData::Reset() { V() = Values(); }

bool GlobalData::Load(const nlohmann::json& config) {
    // The interface language is the controller's, set before the services
    // start; it is not a setting of the config, so a load keeps it.
    std::string language = std::move(V().language);
    Reset();
    Values& v = V();
    v.language = std::move(language);
    if (!config.is_object()) return v.on;
    for (const Setting& s : kSettings) {
        auto it = config.find(s.member);
        if (it == config.end()) continue;
        // The secret's value is never quoted, not even a wrong one.
        if (!it->is_string() || !s.valid(it->get<std::string>())) {
            Log::Error(std::string("config: ") + s.member + " must be " + s.form +
                       "; the online services are off for this run");
            v.on = false;
            continue;
        }
        v.*s.field = it->get<std::string>();
    }
    v.apiBase = TrimSlash(v.apiBase);
    v.rankBase = TrimSlash(v.rankBase);
    return v.on;
}

bool GlobalData::ServicesOn() { return V().on; }
const std::string& GlobalData::AppKey() { return V().appKey; }
const std::string& GlobalData::AppSecret() { return V().appSecret; }
const std::string& GlobalData::SdkKey() { return V().sdkKey; }
const std::string& GlobalData::ShareUrl() { return V().shareUrl; }
std::string GlobalData::LoginURL() { return V().apiBase + ApiProtocol::kLoginPath + "?"; }
std::string GlobalData::UpRankURL() { return V().apiBase + ApiProtocol::kRankPath + "?"; }
std::string GlobalData::CheckUpdateUrl() { return V().apiBase + ApiProtocol::kVersionPath + "?"; }

std::string GlobalData::GetRankURL(const std::string& openUid, const std::string& appKey, const std::string& lang) {
    return V().rankBase + ApiProtocol::kRankPagePath + "?open_uid=" + openUid + "&app_key=" + appKey +
           "&env=prod&language=" + lang;
}

const std::string& GlobalData::language() { return V().language; }
void GlobalData::SetLanguage(std::string code) { V().language = std::move(code); }
