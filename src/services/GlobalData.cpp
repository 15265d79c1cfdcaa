#include "services/GlobalData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/WebLink.h"

namespace {
// True when s has exactly n characters and each passes ok. The length test comes first, so an
// empty or short string fails.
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

std::string TrimSlash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

// One row per setting: its config member, where it goes, the form it must
// have, and whether the value may be quoted in the error line. A friend, so
// the table can name the private members.
struct GlobalDataRows {
    struct Setting {
        const char* member;
        std::string GlobalData::*field;
        bool (*valid)(const std::string&);
        const char* form;
        bool secret;
    };
    static constexpr Setting kSettings[] = {
        {"apiBaseUrl", &GlobalData::apiBase_, &WebLink::IsWebLink, "an http or https address", false},
        {"rankBaseUrl", &GlobalData::rankBase_, &WebLink::IsWebLink, "an http or https address", false},
        {"appKey", &GlobalData::appKey_, &EightDigits, "8 decimal digits", false},
        {"appSecret", &GlobalData::appSecret_, &Hex32, "32 lowercase hexadecimal characters", true},
        {"sdkKey", &GlobalData::sdkKey_, &Hex32, "32 lowercase hexadecimal characters", false},
        {"shareUrl", &GlobalData::shareUrl_, &WebLink::IsWebLink, "an http or https address", false},
    };
};

const char* GlobalData::DevAppSecret() { return ApiProtocol::kDevAppSecret; }

void GlobalData::Reset() { *this = GlobalData(); }

bool GlobalData::Load(const nlohmann::json& config) {
    // The interface language is the controller's, set before the services
    // start; it is not a setting of the config, so a load keeps it.
    std::string language = std::move(language_);
    Reset();
    language_ = std::move(language);
    if (!config.is_object()) return on_;
    for (const GlobalDataRows::Setting& s : GlobalDataRows::kSettings) {
        auto it = config.find(s.member);
        if (it == config.end()) continue;
        // The secret's value is never quoted, not even a wrong one.
        if (!it->is_string() || !s.valid(it->get<std::string>())) {
            Log::Error(std::string("config: ") + s.member + " must be " + s.form +
                       "; the online services are off for this run");
            on_ = false;
            continue;
        }
        this->*s.field = it->get<std::string>();
    }
    apiBase_ = TrimSlash(apiBase_);
    rankBase_ = TrimSlash(rankBase_);
    return on_;
}

std::string GlobalData::LoginURL() const { return apiBase_ + ApiProtocol::kLoginPath + "?"; }
std::string GlobalData::UpRankURL() const { return apiBase_ + ApiProtocol::kRankPath + "?"; }
std::string GlobalData::CheckUpdateUrl() const { return apiBase_ + ApiProtocol::kVersionPath + "?"; }

std::string GlobalData::GetRankURL(const std::string& openUid, const std::string& appKey,
                                   const std::string& lang) const {
    return rankBase_ + ApiProtocol::kRankPagePath + "?open_uid=" + openUid + "&app_key=" + appKey +
           "&env=prod&language=" + lang;
}
