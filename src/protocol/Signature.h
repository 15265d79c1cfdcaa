#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// app_sign: MD5 over key1 value1 key2 value2 ... secret (keys in order),
// written as 32 uppercase hex digits. Each side hashes with its own MD5.
namespace Signature {
using Params = std::map<std::string, std::string>;
using Md5Digest = std::array<uint8_t, 16>;
using Md5Fn = std::optional<Md5Digest> (*)(std::string_view bytes);

// The signature of params (app_sign itself not among them); empty when
// hashing fails. The base holding the secret is wiped before returning.
std::string Of(const Params& params, const std::string& secret, Md5Fn md5);
}  // namespace Signature
