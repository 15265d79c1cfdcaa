#pragma once
#include <string>

class Platform;

// Links from outside (the server's answers) are opened only when they are
// plain http or https addresses, through the platform's URL opener.
namespace WebLink {
// "http://" or "https://" (any letter case) followed by a host, and no
// spaces or control characters anywhere.
bool IsWebLink(const std::string& url);
void LogRefused(const std::string& url);
// Opens a web link with the platform's opener (none: nothing opens);
// anything else is logged.
void Open(Platform* platform, const std::string& url);
}  // namespace WebLink
