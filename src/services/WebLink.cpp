/*
 * Accepts or refuses a link by its prefix and characters alone, without parsing the host, and
 * passes accepted ones to the platform.
 */
#include "services/WebLink.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace WebLink {
namespace {
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    // Only s is lowered, so prefix must be given in lower case. An s shorter than prefix fails at
    // its end.
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsWebLink(const std::string& url) {
    size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (rest == 0 || rest >= url.size() || url[rest] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void LogRefused(const std::string& url) {
    // Only the start: an odd link may be long or carry control characters.
    std::string shown;
    for (unsigned char c : url.substr(0, 40)) shown += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    Log::Error("refused to open a link that is not http or https: " + shown);
}

void Open(Platform* platform, const std::string& url) {
    if (!IsWebLink(url)) {
        LogRefused(url);
        return;
    }
    if (platform) platform->OpenURL(url);
}
}  // namespace WebLink
