#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "services/ApiAnswer.h"
#include "services/SignedParams.h"

class GlobalData;
class SystemToolPlugin;

// Sends the signed API requests of one app and remembers each one for the
// state dump (endpoint, status code or "error", done); a call is held only
// while in flight.
class ApiRequests {
public:
    ApiRequests(const GlobalData& settings, SystemToolPlugin& tool) : settings_(settings), tool_(tool) {}

    // Signs params (plus the common ones), appends the query string to
    // endpointUrl and sends. endpoint names the request in the dump.
    HttpCallPtr Send(const char* endpoint, const std::string& method, const std::string& endpointUrl,
                     const SignedParams::ParamMap& params, std::string body = {}, bool jsonBody = false);

    // What a routine does with a finished call: network errors and HTTP error
    // statuses go to the debug log. True when the answer is a 200 to read.
    static bool IsOkAnswer(const HttpCall& call, const char* endpoint);
    // IsOkAnswer, and the accepted body to the debug log.
    static bool Accept(const HttpCall& call, const char* endpoint);
    // Accept, and the body read as the answer's JSON; nullopt when not accepted.
    static std::optional<ApiAnswer> Answer(const HttpCall& call, const char* endpoint);
    // A short form of a body for the debug log.
    static std::string ForLog(const std::string& body);

    nlohmann::json DumpState();
    void Clear() { sent_.clear(); }

private:
    // A request: its call while in flight, then only what the dump shows of
    // it, so a finished call's answer is not kept for the whole run.
    struct Sent {
        std::string endpoint;
        HttpCallPtr call;
        nlohmann::json status;  // once done: the HTTP status, or "error"
    };
    void LetGoOfFinished();

    const GlobalData& settings_;
    SystemToolPlugin& tool_;
    std::vector<Sent> sent_;
};
