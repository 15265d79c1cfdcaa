/*
 * Decides whether an API request may go ahead. Check copies the query into a map, refuses repeated
 * or missing parameters, then tests app_key, app_sign and app_ts in that order. Sign and Md5Of
 * rebuild the signature it compares with, and LocalTicksNow gives the time in the unit of app_ts.
 */
#include "RequestCheck.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <ctime>
#include <memory>

#include "protocol/ApiProtocol.h"
#include "protocol/Signature.h"

namespace RequestCheck {
namespace {

std::optional<Signature::Md5Digest> Md5Of(std::string_view bytes) {
    Signature::Md5Digest d{};
    unsigned int n = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
              EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1 &&
              EVP_DigestFinal_ex(ctx.get(), d.data(), &n) == 1 && n == d.size();
    if (!ok) return std::nullopt;
    return d;
}

bool Digits(const std::string& s, size_t maxLen) {
    return !s.empty() && s.size() <= maxLen && s.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::string Sign(const Params& params, const std::string& secret) { return Signature::Of(params, secret, &Md5Of); }

int64_t LocalTicksNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // With an offset of +3600 s, second 1000 becomes (1000 + 3600) * 10,000,000 = 46,000,000,000
    // ticks.
    return (int64_t(ts.tv_sec) + local.tm_gmtoff) * 10'000'000 + ts.tv_nsec / 100;
}

Result Check(const std::vector<std::pair<std::string, std::string>>& query, const std::vector<std::string>& required,
             const ServerConfig& config, int64_t nowTicks, Params& out) {
    out.clear();
    for (const auto& [k, v] : query)
        if (!out.emplace(k, v).second) return {Verdict::malformed, "parameter " + k + " given twice"};
    for (const char* k : ApiProtocol::kCommonParams)
        if (!out.count(k)) return {Verdict::malformed, "missing parameter " + std::string(k)};
    for (const std::string& k : required)
        if (!out.count(k)) return {Verdict::malformed, "missing parameter " + k};
    // At most 18 digits always fit an int64_t, whose limit has 19, so the std::stoll below cannot
    // throw.
    if (!Digits(out["app_ts"], 18)) return {Verdict::malformed, "app_ts is not a tick count"};
    if (out["app_key"] != config.appKey) return {Verdict::unknownKey, "unknown app_key"};

    std::string given = out["app_sign"];
    // The signature does not cover itself, so it leaves the map before signing; it goes back only
    // once the request has passed.
    out.erase("app_sign");
    std::string expected = Sign(out, config.appSecret);
    // CRYPTO_memcmp needs two buffers of equal length, so the sizes are compared first. An empty
    // expected value is refused outright, or an empty app_sign would match it.
    if (expected.empty() || given.size() != expected.size() ||
        CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
        return {Verdict::badSign, "bad signature"};
    int64_t ts = std::stoll(out["app_ts"]);
    if (ts < nowTicks - kWindowTicks || ts > nowTicks + kWindowTicks)
        return {Verdict::stale, "app_ts is more than 10 minutes off"};
    out["app_sign"] = given;
    return {Verdict::ok, ""};
}
}  // namespace RequestCheck
