/*
 * Checks the hex encoders and the request signature. Signature::Of takes its hash as a function,
 * so these tests pass in substitutes: one records the bytes it receives, the other reports
 * failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/Hex.h"
#include "protocol/Signature.h"

namespace {
TEST(Hex, BothCasesTwoDigitsAByteHighFirst) {
    const uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff, 0x10};
    EXPECT_EQ(Hex::Upper(bytes, 5), "000FA5FF10");
    EXPECT_EQ(Hex::Lower(bytes, 5), "000fa5ff10");
    EXPECT_EQ(Hex::Upper(bytes, 0), "");
}

std::string g_hashed;
std::optional<Signature::Md5Digest> Recording(std::string_view bytes) {
    g_hashed = std::string(bytes);
    Signature::Md5Digest d{};
    // Byte i is i * 17, giving 0x00, 0x11 up to 0xff, so a swapped or dropped byte shows in the
    // result.
    for (size_t i = 0; i < d.size(); ++i) d[i] = uint8_t(i * 17);
    return d;
}
std::optional<Signature::Md5Digest> Failing(std::string_view) { return std::nullopt; }

TEST(Signature, HashesKeysAndValuesInKeyOrderThenTheSecret) {
    Signature::Params p = {{"up", "ANDROID"}, {"app_key", "k"}, {"empty", ""}};
    EXPECT_EQ(Signature::Of(p, "s3cret", &Recording), "00112233445566778899AABBCCDDEEFF");
    // A parameter with an empty value still adds its key.
    EXPECT_EQ(g_hashed, "app_keykemptyupANDROIDs3cret");
}

TEST(Signature, AFailedHashGivesNoSignature) {
    EXPECT_EQ(Signature::Of({{"a", "b"}}, "s", &Failing), "");
}
}  // namespace
