#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "protocol/ApiProtocol.h"

// The online services' settings, read once from the --config file's top
// level (apiBaseUrl, rankBaseUrl, appKey, appSecret, sdkKey, shareUrl); any
// member left out takes its default: the local game server and the
// development key pair it also knows. A member of the wrong form is an
// error-log line and turns the services off for the run.
class GlobalData {
public:
    static constexpr const char* kDefaultApiBase = "http://127.0.0.1:8787";
    static constexpr const char* kDevAppKey = ApiProtocol::kDevAppKey;
    static constexpr const char* kDevSdkKey = "5d2c9a7e41b36f08c1e7a9d4b2f60e35";

    // Reads the settings (the interface language stays); returns whether
    // the services may run.
    static bool Load(const nlohmann::json& config);
    // Back to the defaults, services on (tests, a new app in the process).
    static void Reset();
    static bool ServicesOn();

    static const std::string& AppKey();
    // The signing secret: only SignedParams reads it. Never log it.
    static const std::string& AppSecret();
    static const std::string& SdkKey();
    static const std::string& ShareUrl();
    static std::string LoginURL();
    static std::string UpRankURL();
    static std::string CheckUpdateUrl();
    // The rank page for an open user id, the key and "en" or "cn".
    static std::string GetRankURL(const std::string& openUid, const std::string& appKey, const std::string& lang);

    // The interface language the controller sets at start: "English" or one
    // of the Chinese variants ("Chinese", "ChineseSimplified", ...).
    static const std::string& language();
    static void SetLanguage(std::string code);

    // The development secret the local server also defaults to.
    static const char* DevAppSecret();
};
