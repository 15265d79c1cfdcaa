/*
 * Computes MD5 digests of a byte string or a stream by feeding an OpenSSL context from Begin and
 * reading the result in End. Each failure gives nullopt, and the unique_ptr frees the context on
 * every path.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace Md5 {
namespace {
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

Context Begin() {
    Context ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::optional<Digest> End(const Context& ctx) {
    Digest d{};
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx.get(), d.data(), &n) != 1 || n != d.size()) return std::nullopt;
    return d;
}
}  // namespace

std::optional<Digest> Of(std::string_view bytes) {
    Context ctx = Begin();
    if (!ctx || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1) return std::nullopt;
    return End(ctx);
}

std::optional<Digest> Of(std::istream& in) {
    Context ctx = Begin();
    if (!ctx) return std::nullopt;
    char buf[16384];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually comes up short and fails the stream, yet its bytes count: 20000
        // bytes arrive as 16384, then 3616.
        std::streamsize got = in.gcount();
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buf, size_t(got)) != 1) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return End(ctx);
}
}  // namespace Md5
