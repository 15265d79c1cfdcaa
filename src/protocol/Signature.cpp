#include "protocol/Signature.h"

#include "protocol/Hex.h"

namespace Signature {
std::string Of(const Params& params, const std::string& secret, Md5Fn md5) {
    std::string base;
    for (const auto& [key, value] : params) {
        base += key;
        base += value;
    }
    base += secret;
    std::optional<Md5Digest> d = md5(base);
    // Volatile stores, so the wipe of memory about to be freed is kept.
    for (char& c : base) *static_cast<volatile char*>(&c) = '\0';
    return d ? Hex::Upper(d->data(), d->size()) : std::string();
}
}  // namespace Signature
