/*
 * Hashes a string, a byte buffer or a stream with Md5 and renders each digest through the same
 * Text helper.
 */
#include "services/MD5Helper.h"

#include "engine/net/Md5.h"
#include "protocol/Hex.h"

namespace {
// The digest is tested before it is read, so render never runs on a missing one.
std::string Text(const std::optional<Md5::Digest>& d, std::string (*render)(const uint8_t*, size_t)) {
    return d ? render(d->data(), d->size()) : std::string();
}
}  // namespace

std::string MD5Helper::BytesToString(const uint8_t* md5Bytes, size_t n) { return Hex::Upper(md5Bytes, n); }

std::string MD5Helper::CalcMD5(std::string_view str) { return Text(Md5::Of(str), &BytesToString); }

std::string MD5Helper::CalcMD5(const std::vector<uint8_t>& buffer) {
    return Text(Md5::Of(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size())), &BytesToString);
}

std::string MD5Helper::CalcMD5(std::istream& stream) { return Text(Md5::Of(stream), &BytesToString); }
