#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http {
// Splits "a=1&b=2" on "&" and the first "=", then decodes %XX and "+" in
// names and values. Nothing is dropped or merged: a pair given twice comes
// back twice. Empty segments are skipped; a segment without "=" has an
// empty value.
std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view raw);
std::string DecodeComponent(std::string_view s);
}  // namespace http
