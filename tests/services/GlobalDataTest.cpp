#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "services/GlobalData.h"

class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(true); }

    GlobalData g;
};

TEST_F(GlobalDataTest, DefaultsPointAtTheLocalServer) {
    EXPECT_TRUE(g.Load(nlohmann::json::object()));
    EXPECT_EQ(g.LoginURL(), "http://127.0.0.1:8787/whiskbot/api/login/visitor?");
    EXPECT_EQ(g.UpRankURL(), "http://127.0.0.1:8787/whiskbot/api/auth/game/rank?");
    EXPECT_EQ(g.CheckUpdateUrl(), "http://127.0.0.1:8787/whiskbot/api/version/check?");
    EXPECT_EQ(g.AppKey(), "20240601");
    EXPECT_EQ(g.GetRankURL("u", "k", "cn"),
              "http://127.0.0.1:8787/whiskbot_rank/index.html?open_uid=u&app_key=k&env=prod&language=cn");
}

TEST_F(GlobalDataTest, ConfigMembersReplaceTheDefaults) {
    nlohmann::json c = {{"apiBaseUrl", "https://api.example.org/"},
                        {"rankBaseUrl", "https://rank.example.org"},
                        {"appKey", "87654321"},
                        {"appSecret", "00112233445566778899aabbccddeeff"},
                        {"sdkKey", "ffeeddccbbaa99887766554433221100"},
                        {"sceneValues", {{"lineGridDelta", 6}}}};
    EXPECT_TRUE(g.Load(c));
    EXPECT_EQ(g.LoginURL(), "https://api.example.org/whiskbot/api/login/visitor?");
    EXPECT_EQ(g.GetRankURL("", "87654321", "en"),
              "https://rank.example.org/whiskbot_rank/index.html?open_uid=&app_key=87654321&env=prod&language=en");
    EXPECT_EQ(g.AppSecret(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(g.SdkKey(), "ffeeddccbbaa99887766554433221100");
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(GlobalDataTest, WrongFormsTurnTheServicesOffWithoutQuotingTheSecret) {
    const struct {
        nlohmann::json config;
        const char* member;
    } cases[] = {
        {{{"appKey", "1234567"}}, "appKey"},
        {{{"appKey", "1234567a"}}, "appKey"},
        {{{"appKey", 12345678}}, "appKey"},
        {{{"appSecret", "00112233445566778899AABBCCDDEEFF"}}, "appSecret"},
        {{{"appSecret", "00112233445566778899aabbccddeef"}}, "appSecret"},
        {{{"sdkKey", "xyz"}}, "sdkKey"},
        {{{"apiBaseUrl", "ftp://host"}}, "apiBaseUrl"},
        {{{"rankBaseUrl", "javascript:alert(1)"}}, "rankBaseUrl"},
    };
    for (const auto& c : cases) {
        Log::ClearCaptured();
        EXPECT_FALSE(g.Load(c.config)) << c.config;
        EXPECT_FALSE(g.ServicesOn());
        ASSERT_EQ(Log::ErrorLines().size(), 1u) << c.config;
        EXPECT_NE(Log::ErrorLines()[0].find(c.member), std::string::npos);
        EXPECT_EQ(Log::ErrorLines()[0].find("AABBCC"), std::string::npos);
        EXPECT_EQ(Log::ErrorLines()[0].find("aabbcc"), std::string::npos);
    }
    EXPECT_TRUE(g.Load(nlohmann::json::object())) << "a new load starts from the defaults";
}

TEST_F(GlobalDataTest, ALoadKeepsTheLanguageSetBeforeIt) {
    g.SetLanguage("ChineseSimplified");
    EXPECT_TRUE(g.Load(nlohmann::json{{"appKey", "87654321"}}));
    EXPECT_EQ(g.language(), "ChineseSimplified");
    g.Reset();
    EXPECT_EQ(g.language(), "English");
}
