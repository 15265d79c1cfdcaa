/*
 * Gives the player a visitor identity and uses it for score uploads and the rank page. Start takes
 * a stored identity if it has the right form; otherwise StartLogin runs VisitorLoginRequest, which
 * fills m_openUid and m_uid and stores both. UpLoadRankRequest and RankPageUrl read m_openUid,
 * which stays empty until one of those two paths has set it. Awake, Start, UpLoadRank and
 * ShowGameRank stop early when the services are off; StartLogin makes no such check itself.
 */
#include "services/LoginManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "protocol/ApiProtocol.h"
#include "services/ApiAnswer.h"
#include "services/ApiRequests.h"
#include "services/GameServices.h"
#include "services/GlobalData.h"
#include "services/SignedParams.h"
#include "services/StatisticsSdk.h"
#include "services/SystemToolPlugin.h"

namespace {
constexpr const char* kOpenUidKey = "open_uid";
constexpr const char* kUidKey = "uid";
constexpr const char* kTrackingRegKey = "TrackingReg";

// The form of the identities a server issues (ours: 32 and 16 hexadecimal
// digits): 1 to 64 printable ASCII characters, nothing that could break a
// query, a log line or the stored settings.
constexpr size_t kMaxIdentity = 64;
// Characters are read as unsigned, so a byte of 0x80 or more fails the upper bound instead of
// counting as negative. '!' (0x21) to '~' (0x7e) pass; a space, a line break and any byte of a
// multi-byte UTF-8 letter do not.
bool IsIdentity(const std::string& s) {
    if (s.empty() || s.size() > kMaxIdentity) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}
constexpr const char* kIdentityForm = "not 1 to 64 printable ASCII characters";
}  // namespace

void LoginManager::Awake() {
    // Done before the services check, so the object outlives its scene even when the services are
    // off.
    GameObject::DontDestroyOnLoad(gameObject());
    if (!services_.settings().ServicesOn()) return;
    StatisticsSdk::Init(services_.settings().SdkKey(), services_.systemTool().GetChannelName());
}

void LoginManager::Start() {
    if (!services_.settings().ServicesOn()) return;
    Settings* store = &services_.app().settings();
    // Both keys must be there: one without the other counts as no identity and leads to a login.
    if (store->HasKey(kOpenUidKey) && store->HasKey(kUidKey)) {
        const std::string openUid = store->GetString(kOpenUidKey), uid = store->GetString(kUidKey);
        if (IsIdentity(openUid) && IsIdentity(uid)) {
            m_openUid = openUid;
            m_uid = uid;
            return;
        }
        // Kept by an older version that took any answer: ask again.
        Log::Error(std::string("login: the stored identity is ") + kIdentityForm + "; logging in again");
        // Both keys go before the new request, so if that login fails the next start finds no
        // identity and asks again.
        store->DeleteKey(kOpenUidKey);
        store->DeleteKey(kUidKey);
    }
    StartLogin();
}

void LoginManager::StartLogin() {
    Settings* store = &services_.app().settings();
    // Only the presence of the key is tested, not its value: Register is called once per settings
    // store, Login on every pass.
    if (!store->HasKey(kTrackingRegKey)) {
        store->SetString(kTrackingRegKey, StatisticsSdk::GetDeviceId());
        StatisticsSdk::Register(StatisticsSdk::GetDeviceId());
    }
    StatisticsSdk::Login(StatisticsSdk::GetDeviceId());
    StartRoutine(this, VisitorLoginRequest());
}

// Each early exit leaves the members and the stored settings untouched, so a failed login is
// simply tried again at the next start.
Routine LoginManager::VisitorLoginRequest() {
    HttpCallPtr call = services_.requests().Send("login", "POST", services_.settings().LoginURL(), {});
    co_await WaitForRequest{call};
    std::optional<ApiAnswer> read = ApiRequests::Answer(*call, "login");
    if (!read) co_return;
    ApiAnswer& answer = *read;
    LoginResult result;
    answer.Read(answer.root(), "status", result.status);
    const nlohmann::json& data = answer.Object(answer.root(), "data");
    answer.Read(data, "open_uid", result.data.open_uid);
    answer.Read(data, "uid", result.data.uid);
    if (!answer.ok() || result.status != ApiProtocol::kOk) co_return;
    // An identity is kept for good: an empty one would never be replaced.
    if (result.data.open_uid.empty() || result.data.uid.empty()) {
        Log::Error("login: the answer's identity is empty; ignored");
        co_return;
    }
    if (!IsIdentity(result.data.open_uid) || !IsIdentity(result.data.uid)) {
        Log::Error(std::string("login: the answer's identity is ") + kIdentityForm + "; ignored");
        co_return;
    }
    // Reached only when both values have passed every check, so memory and store change together
    // and never hold half an identity.
    m_openUid = result.data.open_uid;
    m_uid = result.data.uid;
    Settings& store = services_.app().settings();
    store.SetString(kOpenUidKey, m_openUid);
    store.SetString(kUidKey, m_uid);
}

std::string LoginManager::RankBody(const RankData& data) {
    // All three fields are integers, so nothing needs escaping. Start 100, end 160 and score 2048
    // give {"start_time":100,"end_time":160,"score":2048}.
    return "{\"start_time\":" + std::to_string(data.start_time) + ",\"end_time\":" + std::to_string(data.end_time) +
           ",\"score\":" + std::to_string(data.score) + "}";
}

void LoginManager::UpLoadRank(RankData data) {
    if (!services_.settings().ServicesOn()) return;
    StartRoutine(this, UpLoadRankRequest(data));
}

// The data is taken by value, so the coroutine keeps its own copy whatever the caller does with
// the original.
Routine LoginManager::UpLoadRankRequest(RankData data) {
    HttpCallPtr call = services_.requests().Send("rank", "POST", services_.settings().UpRankURL(),
                                                 {{"open_uid", m_openUid}}, RankBody(data), true);
    co_await WaitForRequest{call};
    ApiRequests::Accept(*call, "rank");
}

void LoginManager::ShowGameRank() {
    if (!services_.settings().ServicesOn()) {
        Log::Debug("rank page: the online services are off");
        return;
    }
    services_.systemTool().OpenUrl(RankPageUrl());
}

// GetRankURL joins its arguments as they are, and IsIdentity lets '&' and '=' through, so the id
// has to be encoded here. Any language other than "English" selects "cn".
std::string LoginManager::RankPageUrl() const {
    const GlobalData& settings = services_.settings();
    const std::string lang = settings.language() == "English" ? "en" : "cn";
    return settings.GetRankURL(SignedParams::PercentEncode(m_openUid), settings.AppKey(), lang);
}

float LoginManager::GetScale() {
    if (m_fScaleCached > 0.1f) return m_fScaleCached;
    Vec2 px = services_.app().screenSize();
    float a = std::floor(px.x / 95.0f) * 0.1f;
    float b = std::floor(px.y / 63.0f) * 0.1f;
    m_fScaleCached = std::max(0.2f, std::min(a, b));
    return m_fScaleCached;
}
