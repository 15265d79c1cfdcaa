#pragma once
#include <nlohmann/json.hpp>
#include <string>

// JSON text and files read without exceptions. On failure why says where and
// what: "name:line:column: reason" for bad text (numbers too big for a double
// and NUL bytes included; the reason never quotes the text, which may hold a
// secret), or ReadTextFile's "name: reason" for files.
bool ParseJsonText(const std::string& text, const std::string& name, nlohmann::json& out, std::string& why);
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& why);
