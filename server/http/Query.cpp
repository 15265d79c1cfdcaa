/*
 * Splits a raw query string into pairs and decodes each half. Splitting comes first, so an encoded
 * "%26" or "%3D" ends up inside a name or value and never separates anything.
 */
#include "Query.h"

namespace http {
namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string DecodeComponent(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. The loop's own step passes the "%", the line
            // below the two digits.
            out += char(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += c;  // a lone "%" stays as it is
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view raw) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!raw.empty()) {
        size_t amp = raw.find('&');
        std::string_view seg = raw.substr(0, amp);
        // Without another "&" the rest becomes empty, which ends the loop.
        raw = amp == std::string_view::npos ? std::string_view{} : raw.substr(amp + 1);
        if (seg.empty()) continue;
        size_t eq = seg.find('=');
        if (eq == std::string_view::npos)
            out.emplace_back(DecodeComponent(seg), std::string{});
        else
            out.emplace_back(DecodeComponent(seg.substr(0, eq)), DecodeComponent(seg.substr(eq + 1)));
    }
    return out;
}
}  // namespace http
