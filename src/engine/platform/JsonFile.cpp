#include "engine/platform/JsonFile.h"

#include <algorithm>

#include "engine/platform/TextFile.h"

namespace {
using Json = nlohmann::json;

// The DOM builder, keeping where and why parsing stopped. The parser reports
// overflowing numbers (1e400) here too, which json::parse would only throw.
struct ErrorKeepingSax : nlohmann::detail::json_sax_dom_parser<Json> {
    using nlohmann::detail::json_sax_dom_parser<Json>::json_sax_dom_parser;
    size_t position = 0;
    std::string reason;

    template <class Exception>
    bool parse_error(size_t pos, const std::string& /*lastToken*/, const Exception& ex) {
        position = pos;
        reason = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 4: why"
        if (size_t close = reason.find("] "); close != std::string::npos) reason.erase(0, close + 2);
        if (reason.rfind("parse error", 0) == 0)
            if (size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
        return false;
    }
};
}  // namespace

bool ParseJsonText(const std::string& text, const std::string& name, Json& out, std::string& why) {
    Json parsed;
    ErrorKeepingSax sax(parsed, false);
    if (Json::sax_parse(text, &sax)) {
        out = std::move(parsed);
        return true;
    }
    // The position counts the characters read; the last of them is where the
    // text went wrong. Lines and columns count from 1.
    const size_t at = std::min(sax.position, text.size());
    const size_t last = at > 0 ? at - 1 : 0;
    const size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(last), '\n'));
    const size_t newline = last > 0 ? text.rfind('\n', last - 1) : std::string::npos;
    const size_t column = newline == std::string::npos ? last + 1 : last - newline;
    why = name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + sax.reason;
    return false;
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& why) {
    std::string text;
    return ReadTextFile(path, text, why) && ParseJsonText(text, path, out, why);
}
