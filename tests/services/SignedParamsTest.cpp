#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "engine/EngineFixture.h"
#include "engine/core/Clock.h"
#include "services/GlobalData.h"
#include "services/MD5Helper.h"
#include "services/SignedParams.h"
#include "services/SystemToolPlugin.h"
#include "support/ServicesAppFixture.h"

using SignedParams::ParamMap;

// Digests computed independently (Python's hashlib over the same base).
TEST(SignedParams, SignatureMatchesHandComputedDigests) {
    // The first two rows differ only by an open_uid with an empty value, yet their digests differ,
    // so an empty parameter still enters the signature. The third lists its keys out of order and
    // uses reserved characters; the fourth has a non-ASCII value.
    const struct {
        ParamMap map;
        std::string secret, sign;
    } cases[] = {
        {{{"app_key", "20240601"}, {"app_ts", "17000000000000000"}, {"channel", "Android"}, {"device_id", ""},
          {"up", "ANDROID"}},
         "6f1c2b9e8d7a4f3091e5c6b7a8d9e0f1",
         "EEAAC5407007CE381B453DBB11E7AE2D"},
        // An upload before any login: open_uid is there with nothing after it.
        {{{"app_key", "20240601"}, {"app_ts", "17000000000000000"}, {"channel", "Android"}, {"device_id", ""},
          {"open_uid", ""}, {"up", "ANDROID"}},
         "6f1c2b9e8d7a4f3091e5c6b7a8d9e0f1",
         "92396ED7DB05580E9D1C544B69C8E7D6"},
        {{{"ver_name", "1.0.0"}, {"ver_code", "1"}, {"up", "ANDROID"}, {"device_id", "id 1/2?"}, {"channel", "a&b=c"},
          {"app_ts", "17123456789012345"}, {"app_key", "12345678"}},
         "0123456789abcdef0123456789abcdef",
         "FDF294ACA027DF09E7BD188661F1148A"},
        {{{"app_key", "12345678"}, {"app_ts", "1"}, {"channel", "渠道"}, {"device_id", "x"}, {"up", "ANDROID"}},
         "ffffffffffffffffffffffffffffffff",
         "BE8AB448951E719AE8EFE60B9F251180"},
    };
    for (const auto& c : cases) EXPECT_EQ(SignedParams::GetSign(c.map, c.secret), c.sign);
}

// The map is filled in reverse key order, and app_sign is sorted in among the other keys like an
// ordinary parameter. The empty open_uid stays in the output as "open_uid=".
TEST(SignedParams, QueryStringIsSortedAndEncodesOnlyReservedCharacters) {
    ParamMap m;
    m["up"] = "ANDROID";
    m["open_uid"] = "";
    m["device_id"] = "id 1/2?";
    m["channel"] = "a&b=c";
    m["app_ts"] = "17000000000000000";
    m["app_sign"] = "ABC";
    m["app_key"] = "20240601";
    EXPECT_EQ(SignedParams::GetParams(m),
              "app_key=20240601&app_sign=ABC&app_ts=17000000000000000&channel=a%26b%3Dc&device_id=id%201%2F2%3F"
              "&open_uid=&up=ANDROID");
    EXPECT_EQ(SignedParams::PercentEncode("Android-1.0_x~"), "Android-1.0_x~");
    // Each UTF-8 byte is escaped on its own: two characters of three bytes give six escapes.
    EXPECT_EQ(SignedParams::PercentEncode("渠道"), "%E6%B8%A0%E9%81%93");
    EXPECT_EQ(SignedParams::PercentEncode("+%#"), "%2B%25%23");
}

TEST(SignedParams, InsertionOrderChangesNothing) {
    ParamMap a, b;
    const std::pair<const char*, const char*> kv[] = {
        {"app_key", "1"}, {"app_ts", "2"}, {"channel", "3"}, {"device_id", "4"}, {"up", "5"}};
    for (const auto& [k, v] : kv) a[k] = v;
    // Walks the table from index 4 down to 0, so b receives the same five pairs in the opposite
    // order.
    for (int i = 4; i >= 0; --i) b[kv[i].first] = kv[i].second;
    EXPECT_EQ(SignedParams::GetSign(a, "s"), SignedParams::GetSign(b, "s"));
    EXPECT_EQ(SignedParams::GetParams(a), SignedParams::GetParams(b));
}

// The string, byte vector and stream overloads must give the same digest for the same bytes.
TEST(SignedParams, Md5HelperFormsAgreeAndAreUppercase) {
    EXPECT_EQ(MD5Helper::CalcMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(MD5Helper::CalcMD5(fox), "9E107D9D372BB6826BD81D3542A419D6");
    EXPECT_EQ(MD5Helper::CalcMD5(std::vector<uint8_t>(fox.begin(), fox.end())), "9E107D9D372BB6826BD81D3542A419D6");
    std::istringstream in(fox);
    EXPECT_EQ(MD5Helper::CalcMD5(in), "9E107D9D372BB6826BD81D3542A419D6");
}

TEST(SignedParams, TicksCountHundredNanosecondsOfLocalTime) {
    EXPECT_EQ(SignedParams::Ticks(0), 0);
    EXPECT_EQ(SignedParams::Ticks(1.5), 15'000'000);
    // 2024-06-01 12:00:00 local: 17 digits.
    double s = 0;
    ASSERT_TRUE(Clock::Parse("2024-06-01 12:00:00", s));
    // 1717243200 seconds times ten million. That second count is noon read with no zone offset
    // applied, so the expected number holds in whatever zone the test runs.
    EXPECT_EQ(SignedParams::Ticks(s), 17172432000000000);
    EXPECT_EQ(std::to_string(SignedParams::Ticks(s)).size(), 17u);
}

// The clock reads the device's wall clock unconverted: east of UTC the ticks
// run ahead of UTC by the zone's offset.
TEST(SignedParams, TimeZoneEastOfUtcRunsAhead) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards old only
    // tells whether TZ was set at all.
    std::string saved = old ? old : "";
    setenv("TZ", "CST-8", 1);  // POSIX form: eight hours east of UTC, no data files needed
    tzset();
    Clock::ResetToSystem();
    int64_t local = SignedParams::Ticks(Clock::Now());
    int64_t utc = int64_t(std::time(nullptr)) * 10'000'000;
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The zone is restored before the expectation, so a failure cannot leave later tests eight
    // hours off.
    tzset();
    // Subtracting as integers first keeps the difference exact; tick counts of 17 digits exceed
    // what a double holds exactly. The tolerance of 5e7 ticks is five seconds, which covers the
    // whole-second resolution of std::time.
    EXPECT_NEAR(double(local - utc), 8.0 * 3600 * 1e7, 5e7);
}

using ComposeTest = ServicesAppTest;

TEST_F(ComposeTest, RequestsInDifferentTicksDifferInTimeAndSignature) {
    ParamMap first = SignedParams::Compose({}, services->settings(), services->systemTool());
    Clock::Advance(0.001);
    ParamMap second = SignedParams::Compose({}, services->settings(), services->systemTool());
    EXPECT_NE(first["app_ts"], second["app_ts"]);
    EXPECT_NE(first["app_sign"], second["app_sign"]);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first["up"], "ANDROID");
    EXPECT_EQ(first["channel"], services->systemTool().GetChannelName());
    ParamMap unsigned_ = first;
    unsigned_.erase("app_sign");
    EXPECT_EQ(first["app_sign"], SignedParams::GetSign(unsigned_, GlobalData::DevAppSecret()));
}
