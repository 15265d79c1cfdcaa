#pragma once
#include <string>
#include <string_view>

// The thin wrapper over the usage-statistics SDK. No SDK is bound on any
// platform yet: every operation writes kNotImplemented to the error log and
// does nothing else; the device id query answers "unknown". A binding goes
// into the one function Bound() and the bodies below.
namespace StatisticsSdk {
inline constexpr std::string_view kNotImplemented = "Current platform not implemented！";

void Init(std::string_view appKey, std::string_view channel);
void Register(std::string_view account);
void Login(std::string_view account);
std::string GetDeviceId();
void Event(std::string_view eventName, std::string_view key, std::string_view value);
}  // namespace StatisticsSdk
