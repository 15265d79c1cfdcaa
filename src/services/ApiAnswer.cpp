/*
 * Parses a response body once and hands out its members with type checks, so a malformed answer
 * ends in a log line and not in an exception. The constructor leaves an object in root(), an empty
 * one on failure, so members can be read without testing first. Faults gather in ok_: a caller
 * reads all it needs, then checks ok() before using the results.
 */
#include "services/ApiAnswer.h"

#include <limits>

#include "engine/core/Log.h"

namespace {
// Static, so that Object can return a reference that outlives the call.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
}  // namespace

ApiAnswer::ApiAnswer(const char* endpoint, const std::string& body) : endpoint_(endpoint) {
    // The last argument turns parse exceptions off; a syntax error gives a discarded value
    // instead.
    root_ = nlohmann::json::parse(body, nullptr, false);
    if (root_.is_discarded()) {
        root_ = nlohmann::json::object();
        Bad("the answer is not JSON");
    } else if (!root_.is_object()) {
        root_ = nlohmann::json::object();
        Bad("the answer is not a JSON object");
    }
}

void ApiAnswer::Bad(const std::string& why) {
    // Only the first fault is logged, and ok_ never goes back to true.
    if (ok_) Log::Error(std::string(endpoint_) + ": " + why + "; ignored");
    ok_ = false;
}

void ApiAnswer::Read(const nlohmann::json& obj, const char* member, int32_t& out) {
    auto it = obj.find(member);
    if (it == obj.end()) return;
    // The range is checked in 64 bits before the cast: 3000000000 is refused, as 2147483647 is the
    // largest value. A number written as 1000.0 is refused too.
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        Bad(std::string("member ") + member + " is not a 32-bit integer");
        return;
    }
    out = int32_t(it->get<int64_t>());
}

void ApiAnswer::Read(const nlohmann::json& obj, const char* member, bool& out) {
    auto it = obj.find(member);
    if (it == obj.end()) return;
    if (!it->is_boolean()) {
        Bad(std::string("member ") + member + " is not true or false");
        return;
    }
    out = it->get<bool>();
}

void ApiAnswer::Read(const nlohmann::json& obj, const char* member, std::string& out) {
    auto it = obj.find(member);
    // Null counts as left out here and in Object, while for numbers and booleans it is a fault.
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_string()) {
        Bad(std::string("member ") + member + " is not a string");
        return;
    }
    out = it->get<std::string>();
}

const nlohmann::json& ApiAnswer::Object(const nlohmann::json& obj, const char* member) {
    auto it = obj.find(member);
    if (it == obj.end() || it->is_null()) return EmptyObject();
    if (!it->is_object()) {
        Bad(std::string("member ") + member + " is not an object");
        return EmptyObject();
    }
    return *it;
}
