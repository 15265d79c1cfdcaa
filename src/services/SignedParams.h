#pragma once
#include <cstdint>
#include <map>
#include <string>

class GlobalData;
class SystemToolPlugin;

// The signed parameters of every API request: a map kept sorted by key,
// signed with MD5 over keys, values and the secret, written as the query
// string. An empty value stands for an absent one (key only in the base,
// "key=" in the query).
namespace SignedParams {
using ParamMap = std::map<std::string, std::string>;

// 32 uppercase hex digits over key1 value1 key2 value2 ... secret.
std::string GetSign(const ParamMap& map, const std::string& secret);
// key=value pairs joined by "&" in key order. Values are percent-encoded
// (everything but letters, digits and "-._~"), so a value holding "&" or
// "=" cannot break the request; the signature stays over the raw values.
std::string GetParams(const ParamMap& map);
std::string PercentEncode(const std::string& value);

// 100-ns ticks from 1970-01-01 00:00 to the local wall-clock time
// secondsSinceEpoch (local time counted as if it were UTC).
int64_t Ticks(double secondsSinceEpoch);

// The five common parameters plus extra, with app_ts taken now from the
// game's clock and app_sign added: the key and secret from settings, the
// channel, device and platform from tool.
ParamMap Compose(const ParamMap& extra, const GlobalData& settings, SystemToolPlugin& tool);
}  // namespace SignedParams
