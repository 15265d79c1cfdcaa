#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string_view>

// MD5 through OpenSSL's EVP interface. The context is freed before each call
// returns, also when hashing fails (then nullopt).
namespace Md5 {
using Digest = std::array<uint8_t, 16>;
std::optional<Digest> Of(std::string_view bytes);
// Every byte read from in up to its end.
std::optional<Digest> Of(std::istream& in);
}  // namespace Md5
