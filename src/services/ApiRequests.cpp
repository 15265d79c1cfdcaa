#include "services/ApiRequests.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace ApiRequests {
namespace {
// A request of this run: its call while in flight, then only what the dump
// shows of it, so a finished call's answer is not kept for the whole run.
struct Sent {
    std::string endpoint;
    HttpCallPtr call;
    nlohmann::json status;  // once done: the HTTP status, or "error"
};
std::vector<Sent>& All() {
    static std::vector<Sent> sent;
    return sent;
}

void LetGoOfFinished() {
    for (Sent& s : All())
        if (s.call && s.call->done) {
            s.status = s.call->answered ? nlohmann::json(s.call->status) : nlohmann::json("error");
            s.call.reset();
        }
}
}  // namespace

HttpCallPtr Send(const char* endpoint, const std::string& method, const std::string& endpointUrl,
                 const SignedParams::ParamMap& params, std::string body, bool jsonBody) {
    std::string query = SignedParams::GetParams(SignedParams::Compose(params));
    Log::Debug(query);
    HttpRequest r;
    r.method = method;
    r.url = endpointUrl + query;
    r.body = std::move(body);
    if (jsonBody) r.headers.emplace_back("Content-Type", "application/json");
    HttpCallPtr call = Http::Send(std::move(r));
    LetGoOfFinished();
    All().push_back({endpoint, call, nullptr});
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
    return call.status == 200;
}

bool Accept(const HttpCall& call, const char* endpoint) {
    if (!IsOkAnswer(call, endpoint)) return false;
    Log::Debug(ForLog(call.body));
    return true;
}

std::optional<ApiAnswer> Answer(const HttpCall& call, const char* endpoint) {
    if (!Accept(call, endpoint)) return std::nullopt;
    return ApiAnswer(endpoint, call.body);
}

nlohmann::json DumpState() {
    LetGoOfFinished();
    nlohmann::json list = nlohmann::json::array();
    for (const Sent& s : All()) {
        nlohmann::json j;
        j["endpoint"] = s.endpoint;
        j["status"] = s.call ? nlohmann::json(nullptr) : s.status;
        j["done"] = !s.call;
        list.push_back(j);
    }
    return list;
}

void Clear() { All().clear(); }
}  // namespace ApiRequests
