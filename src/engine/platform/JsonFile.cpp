#include "engine/platform/JsonFile.h"

#include <algorithm>

#include "engine/platform/TextFile.h"

namespace {
using Json = nlohmann::json;

// The DOM builder, keeping where and why parsing stopped. The parser reports
// overflowing numbers (1e400) here too, which json::parse would only throw.
// The reason keeps the parser's words but none of the text it read: that
// text can be a secret (an unclosed "appSecret" string).
struct ErrorKeepingSax : nlohmann::detail::json_sax_dom_parser<Json> {
    using nlohmann::detail::json_sax_dom_parser<Json>::json_sax_dom_parser;
    size_t position = 0;
    std::string reason;

    template <class Exception>
    bool parse_error(size_t pos, const std::string& lastToken, const Exception& ex) {
        position = pos;
        reason = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 4: why"
        if (size_t close = reason.find("] "); close != std::string::npos) reason.erase(0, close + 2);
        if (reason.rfind("parse error", 0) == 0)
            if (size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
        // "...; last read: '<text>'..." and "number overflow parsing '<text>'".
        for (const std::string& quoted : {"; last read: '" + lastToken + "'", " parsing '" + lastToken + "'"})
            if (size_t at = reason.find(quoted); at != std::string::npos) reason.erase(at, quoted.size());
        // Whatever form a future parser gives its message: no read text.
        if (!lastToken.empty())
            if (size_t at = reason.find(lastToken); at != std::string::npos) reason.resize(at);
        return false;
    }
};

// Line and column (from 1) of the character at offset.
std::string LineColumn(const std::string& text, size_t offset) {
    const size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(offset), '\n'));
    const size_t newline = offset > 0 ? text.rfind('\n', offset - 1) : std::string::npos;
    const size_t column = newline == std::string::npos ? offset + 1 : offset - newline;
    return std::to_string(line) + ":" + std::to_string(column);
}
}  // namespace

bool ParseJsonText(const std::string& text, const std::string& name, Json& out, std::string& why) {
    // The parser takes a NUL byte for the end of the text and would accept
    // whatever follows it.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        why = name + ":" + LineColumn(text, nul) + ": a NUL byte";
        return false;
    }
    Json parsed;
    ErrorKeepingSax sax(parsed, false);
    if (Json::sax_parse(text, &sax)) {
        out = std::move(parsed);
        return true;
    }
    // The position counts the characters read; the last of them is where the
    // text went wrong.
    const size_t at = std::min(sax.position, text.size());
    why = name + ":" + LineColumn(text, at > 0 ? at - 1 : 0) + ": " + sax.reason;
    return false;
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& why) {
    std::string text;
    return ReadTextFile(path, text, why) && ParseJsonText(text, path, out, why);
}
