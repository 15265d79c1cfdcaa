/*
 * Sends signed requests and keeps a list of them that DumpState turns into JSON. The sending
 * routine and the list hold the same call object, so the dump shows how far each request has come
 * at that moment. A routine waits for the call, then asks IsOkAnswer whether the body is worth
 * reading.
 */
#include "services/ApiRequests.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace ApiRequests {
namespace {
struct Sent {
    std::string endpoint;
    HttpCallPtr call;
};
std::vector<Sent>& All() {
    static std::vector<Sent> sent;
    return sent;
}
}  // namespace

HttpCallPtr Send(const char* endpoint, const std::string& method, const std::string& endpointUrl,
                 const SignedParams::ParamMap& params, std::string body, bool jsonBody) {
    std::string query = SignedParams::GetParams(SignedParams::Compose(params));
    Log::Debug(query);
    HttpRequest r;
    r.method = method;
    // The query is appended directly, so endpointUrl must already end in "?", as the addresses
    // built by GlobalData do.
    r.url = endpointUrl + query;
    r.body = std::move(body);
    if (jsonBody) r.headers.emplace_back("Content-Type", "application/json");
    HttpCallPtr call = Http::Send(std::move(r));
    All().push_back({endpoint, call});
    return call;
}

std::string ForLog(const std::string& body) {
    constexpr size_t kMax = 2000;
    return body.size() <= kMax ? body : body.substr(0, kMax) + "...";
}

bool IsOkAnswer(const HttpCall& call, const char* endpoint) {
    if (!call.answered) {
        Log::Debug(std::string(endpoint) + ": " + call.error);
        return false;
    }
    if (call.status >= 400) {
        Log::Debug(std::string(endpoint) + ": HTTP " + std::to_string(call.status) + " " + ForLog(call.body));
        return false;
    }
    // Other statuses below 400, such as 204, give false without a log line.
    return call.status == 200;
}

nlohmann::json DumpState() {
    nlohmann::json list = nlohmann::json::array();
    for (const Sent& s : All()) {
        nlohmann::json j;
        j["endpoint"] = s.endpoint;
        // Tested first, since the outcome has no meaning until the call is done; a pending call
        // shows a null status.
        if (!s.call->done)
            j["status"] = nullptr;
        else if (s.call->answered)
            j["status"] = s.call->status;
        else
            j["status"] = "error";
        j["done"] = s.call->done;
        list.push_back(j);
    }
    return list;
}

void Clear() { All().clear(); }
}  // namespace ApiRequests
