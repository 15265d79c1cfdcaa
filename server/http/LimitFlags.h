#pragma once
#include <string>

#include "Limits.h"

namespace http {
enum class FlagResult { notMine, ok, bad };
// --header-timeout S, --body-timeout S, --idle-timeout S (seconds, fractions
// allowed) and --max-per-address N; why is set when the value is bad.
FlagResult ParseLimitFlag(const std::string& flag, const std::string& value, Limits& out, std::string& why);
std::string LimitUsage();
}  // namespace http
