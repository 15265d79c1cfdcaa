#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "services/ApiAnswer.h"
#include "services/SignedParams.h"

// Sends the signed API requests and remembers each one of this run for the
// state dump (endpoint, status code or "error", done); a call is held only
// while in flight.
namespace ApiRequests {
// Signs params (plus the common ones), appends the query string to
// endpointUrl and sends. endpoint names the request in the dump.
HttpCallPtr Send(const char* endpoint, const std::string& method, const std::string& endpointUrl,
                 const SignedParams::ParamMap& params, std::string body = {}, bool jsonBody = false);

// What a routine does with a finished call: network errors and HTTP error
// statuses go to the debug log. True when the answer is a 200 to read.
bool IsOkAnswer(const HttpCall& call, const char* endpoint);
// IsOkAnswer, and the accepted body to the debug log.
bool Accept(const HttpCall& call, const char* endpoint);
// Accept, and the body read as the answer's JSON; nullopt when not accepted.
std::optional<ApiAnswer> Answer(const HttpCall& call, const char* endpoint);
// A short form of a body for the debug log.
std::string ForLog(const std::string& body);

nlohmann::json DumpState();
void Clear();
}  // namespace ApiRequests
