#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerConfig.h"
#include "Versions.h"

namespace {
bool Parse(std::vector<std::string> args, ServerConfig& c, bool& help, std::string& why) {
    args.insert(args.begin(), "whiskbot-server");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseServerArgs(int(argv.size()), argv.data(), c, help, why);
}
}  // namespace

TEST(ServerFlags, DefaultsAndEveryFlag) {
    ServerConfig c;
    bool help = false;
    std::string why;
    ASSERT_TRUE(Parse({}, c, help, why));
    EXPECT_EQ(c.host, "127.0.0.1");
    EXPECT_EQ(c.port, 8787);
    EXPECT_EQ(c.sync, store::Sync::normal);
    ASSERT_TRUE(Parse({"--listen", "127.0.0.1:0", "--db", "x.db", "--versions", "v.json", "--app-key", "87654321",
                       "--app-secret", "00112233445566778899aabbccddeeff", "--sync", "full"},
                      c, help, why));
    EXPECT_EQ(c.sync, store::Sync::full);
    EXPECT_EQ(c.port, 0);
    EXPECT_EQ(c.dbFile, "x.db");
    EXPECT_EQ(c.versionsFile, "v.json");
    EXPECT_EQ(c.appKey, "87654321");
    EXPECT_FALSE(help);
    ASSERT_TRUE(Parse({"--help"}, c, help, why));
    EXPECT_TRUE(help);
    EXPECT_NE(ServerUsage().find(ServerConfig().appSecret), std::string::npos) << "--help shows the development pair";
}

TEST(ServerFlags, BadFlagsSayWhy) {
    const std::vector<std::vector<std::string>> cases = {
        {"--listen", "127.0.0.1"},        {"--listen", "127.0.0.1:99999"}, {"--listen", ":80"},
        {"--app-key", "1234"},            {"--app-secret", "ABC"},         {"--db"},
        {"--nonsense", "1"},              {"--sync", "off"},               {"--sync", "FULL"},
    };
    for (const auto& args : cases) {
        ServerConfig c;
        bool help = false;
        std::string why;
        EXPECT_FALSE(Parse(args, c, help, why)) << args[0];
        EXPECT_FALSE(why.empty());
    }
}

TEST(ServerFlags, VersionsFileNeedsEveryMemberWithItsType) {
    Versions::Latest l;
    std::string why;
    const std::string good = R"({"ver_code":3,"ver_name":"1.2","force":true,"title":"t","button_desc":"b",
        "ver_desc":"d","ver_link":"https://x.y/z","up_type":"apk"})";
    ASSERT_TRUE(Versions::Parse(good, l, why)) << why;
    EXPECT_EQ(l.ver_code, 3);
    EXPECT_TRUE(l.force);
    EXPECT_EQ(l.up_type, "apk");
    for (const char* bad : {R"({"ver_code":"3"})", "[]", "nope",
                            R"({"ver_code":3,"ver_name":"1.2","force":1,"title":"t","button_desc":"b","ver_desc":"d","ver_link":"l","up_type":"u"})",
                            R"({"ver_code":3,"ver_name":"1.2","force":true,"title":"t","button_desc":"b","ver_desc":"d","ver_link":"l"})"})
        EXPECT_FALSE(Versions::Parse(bad, l, why)) << bad;
}
