// The MD5 the web build uses instead of OpenSSL's, against RFC 1321's suite
// and a stream that crosses its block and padding boundaries.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/net/Md5.h"

namespace {
std::string Hex(const Md5::Digest& d) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

TEST(Md5Builtin, MatchesTheReferenceSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, want] : cases) {
        auto d = Md5::Of(text);
        ASSERT_TRUE(d);
        EXPECT_EQ(Hex(*d), want) << '"' << text << '"';
    }
}

// Lengths around the 56-byte padding edge and the 64-byte block, hashed
// whole and as a stream, agree with each other and with known digests.
TEST(Md5Builtin, StreamsAndBlockEdges) {
    const std::pair<size_t, std::string> cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {1000000, "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& [n, want] : cases) {
        std::string text(n, 'a');
        std::istringstream in(text);
        auto whole = Md5::Of(text);
        auto streamed = Md5::Of(in);
        ASSERT_TRUE(whole && streamed);
        EXPECT_EQ(Hex(*whole), want) << n << " bytes";
        EXPECT_EQ(Hex(*streamed), want) << n << " bytes, streamed";
    }
}
}  // namespace
