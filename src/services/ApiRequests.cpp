/*
 * Signs and sends requests, keeps a short record of them, and sorts finished calls into accepted
 * and refused ones. Send adds to sent_, and LetGoOfFinished, run by Send and DumpState, swaps a
 * finished call for its status. IsOkAnswer, Accept and Answer build on one another and touch no
 * state of the object.
 */
#include "services/ApiRequests.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

void ApiRequests::LetGoOfFinished() {
    for (Sent& s : sent_)
        if (s.call && s.call->done) {
            // The status has to be copied before the reset below lets go of the call.
            s.status = s.call->answered ? nlohmann::json(s.call->status) : nlohmann::json("error");
            s.call.reset();
        }
}

HttpCallPtr ApiRequests::Send(const char* endpoint, const std::string& method, const std::string& endpointUrl,
                 const SignedParams::ParamMap& params, std::string body, bool jsonBody) {
    std::string query = SignedParams::GetParams(SignedParams::Compose(params, settings_, tool_));
    Log::Debug(query);
    HttpRequest r;
    r.method = method;
    r.url = endpointUrl + query;
    r.body = std::move(body);
    if (jsonBody) r.headers.emplace_back("Content-Type", "application/json");
    HttpCallPtr call = Http::Send(std::move(r));
    LetGoOfFinished();
    sent_.push_back({endpoint, call, nullptr});
    return call;
}

std::string ApiRequests::ForLog(const std::string& body) {
    // Counted in bytes: a body of 2001 gives its first 2000 and three dots.
    constexpr size_t kMax = 2000;
    return body.size() <= kMax ? body : body.substr(0, kMax) + "...";
}

bool ApiRequests::IsOkAnswer(const HttpCall& call, const char* endpoint) {
    if (!call.answered) {
        Log::Debug(std::string(endpoint) + ": " + call.error);
        return false;
    }
    if (call.status >= 400) {
        Log::Debug(std::string(endpoint) + ": HTTP " + std::to_string(call.status) + " " + ForLog(call.body));
        return false;
    }
    // Other codes below 400, such as 204, are refused here without a log line.
    return call.status == 200;
}

bool ApiRequests::Accept(const HttpCall& call, const char* endpoint) {
    if (!IsOkAnswer(call, endpoint)) return false;
    Log::Debug(ForLog(call.body));
    return true;
}

std::optional<ApiAnswer> ApiRequests::Answer(const HttpCall& call, const char* endpoint) {
    if (!Accept(call, endpoint)) return std::nullopt;
    // An accepted answer can still hold faulty JSON, so a caller checks ok() as well as the
    // optional.
    return ApiAnswer(endpoint, call.body);
}

nlohmann::json ApiRequests::DumpState() {
    LetGoOfFinished();
    nlohmann::json list = nlohmann::json::array();
    for (const Sent& s : sent_) {
        nlohmann::json j;
        j["endpoint"] = s.endpoint;
        j["status"] = s.call ? nlohmann::json(nullptr) : s.status;
        j["done"] = !s.call;
        list.push_back(j);
    }
    return list;
}
