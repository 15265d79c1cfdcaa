#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "protocol/ApiProtocol.h"

// The online services' settings, read once from the --config file's top
// level (apiBaseUrl, rankBaseUrl, appKey, appSecret, sdkKey, shareUrl); any
// member left out takes its default: the local game server and the
// development key pair it also knows. A member of the wrong form is an
// error-log line and turns the services off for the run. The game's
// services hold the one copy of an app.
class GlobalData {
public:
    static constexpr const char* kDefaultApiBase = "http://127.0.0.1:8787";
    static constexpr const char* kDevAppKey = ApiProtocol::kDevAppKey;
    static constexpr const char* kDevSdkKey = "5d2c9a7e41b36f08c1e7a9d4b2f60e35";

    // Reads the settings (the interface language stays); returns whether
    // the services may run.
    bool Load(const nlohmann::json& config);
    // Back to the defaults, services on.
    void Reset();
    bool ServicesOn() const { return on_; }

    const std::string& AppKey() const { return appKey_; }
    // The signing secret: only SignedParams reads it. Never log it.
    const std::string& AppSecret() const { return appSecret_; }
    const std::string& SdkKey() const { return sdkKey_; }
    const std::string& ShareUrl() const { return shareUrl_; }
    std::string LoginURL() const;
    std::string UpRankURL() const;
    std::string CheckUpdateUrl() const;
    // The rank page for an open user id, the key and "en" or "cn".
    std::string GetRankURL(const std::string& openUid, const std::string& appKey, const std::string& lang) const;

    // The interface language the controller sets at start: "English" or one
    // of the Chinese variants ("Chinese", "ChineseSimplified", ...).
    const std::string& language() const { return language_; }
    void SetLanguage(std::string code) { language_ = std::move(code); }

    // The development secret the local server also defaults to.
    static const char* DevAppSecret();

private:
    friend struct GlobalDataRows;
    std::string apiBase_ = kDefaultApiBase;
    std::string rankBase_ = kDefaultApiBase;
    std::string appKey_ = kDevAppKey;
    std::string appSecret_ = DevAppSecret();
    std::string sdkKey_ = kDevSdkKey;
    std::string shareUrl_ = kDefaultApiBase;
    std::string language_ = "English";
    bool on_ = true;
};
