#pragma once
#include <string>
#include <utility>
#include <vector>

// One request and its answer as the handlers see them: the transport has
// already split the target and decoded the parameters.
namespace http {
struct Request {
    std::string method;
    std::string path;
    // Query parameters, then those of an urlencoded form body, in arrival
    // order with every repetition kept.
    std::vector<std::pair<std::string, std::string>> params;
    std::string body;

    // The first value given for key; empty when it is absent.
    std::string get_param_value(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return {};
    }
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";  // none when empty
    std::vector<std::pair<std::string, std::string>> headers;  // further header fields

    void set_content(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
};
}  // namespace http
