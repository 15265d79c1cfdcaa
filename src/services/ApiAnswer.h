#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Reading a 200 answer's JSON: the body must be an object, and a member that
// is present must have the type asked for; members left out keep their
// defaults and unknown ones are ignored. Any fault is written to the error
// log (naming the endpoint and the member) and the caller changes nothing.
class ApiAnswer {
public:
    ApiAnswer(const char* endpoint, const std::string& body);
    bool ok() const { return ok_; }
    const nlohmann::json& root() const { return root_; }

    // On a present member of the wrong type: logs, marks the answer bad.
    void Read(const nlohmann::json& obj, const char* member, int32_t& out);
    void Read(const nlohmann::json& obj, const char* member, bool& out);
    void Read(const nlohmann::json& obj, const char* member, std::string& out);
    // The member as an object; an empty object when absent.
    const nlohmann::json& Object(const nlohmann::json& obj, const char* member);

private:
    void Bad(const std::string& why);
    const char* endpoint_;
    nlohmann::json root_;
    bool ok_ = true;
};
