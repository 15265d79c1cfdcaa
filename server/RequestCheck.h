#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ServerConfig.h"

// The checks every API request passes before it changes anything: the
// parameters present once each, a known app_key, app_sign recomputed over the
// decoded values and compared in constant time, app_ts within ten minutes of
// the server's local clock. (The replay guard is the store's: it remembers
// each accepted signature.)
namespace RequestCheck {
using Params = std::map<std::string, std::string>;

enum class Verdict { ok, malformed, unknownKey, badSign, stale };
struct Result {
    Verdict verdict = Verdict::malformed;
    std::string why;  // short, never holding the secret
};

// query: the decoded parameters in arrival order (duplicates kept).
Result Check(const std::vector<std::pair<std::string, std::string>>& query, const std::vector<std::string>& required,
             const ServerConfig& config, int64_t nowTicks, Params& out);

// MD5 over key value ... secret, 32 uppercase hex digits.
std::string Sign(const Params& params, const std::string& secret);
// 100-ns ticks of the local wall clock since 1970 (local time read as UTC).
int64_t LocalTicksNow();
constexpr int64_t kWindowTicks = 10LL * 60 * 10'000'000;
}  // namespace RequestCheck
