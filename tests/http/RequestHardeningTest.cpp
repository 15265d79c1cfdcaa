#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "HttpFixture.h"
#include "http/LogLine.h"
#include "http/Query.h"
#include "scenario/ServerProcess.h"

using namespace httptest;

TEST(RawQuery, EveryPairIsKeptAndDecoded) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const struct {
        std::string raw;
        Pairs want;
    } cases[] = {
        {"a=1&a=1", {{"a", "1"}, {"a", "1"}}},
        {"a%0Ab=c+d%20e", {{"a\nb", "c d e"}}},
        {"x=%zz&y=%4", {{"x", "%zz"}, {"y", "%4"}}},
        {"&&flag&&k==v", {{"flag", ""}, {"k", "=v"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(http::ParseQuery(c.raw), c.want) << c.raw;
}

TEST(LogLine, ControlCharactersCannotStartALine) {
    EXPECT_EQ(http::EscapeForLog("a\nb\rc\td\\e\x1b[2J\x7f 名"), "a\\nb\\rc\\td\\\\e\\x1b[2J\\x7f 名");
}

// A pair given twice is refused even when both copies are the same, in the
// query or once in the query and once in a form body.
TEST(RequestHardening, RepeatedParametersAreRefused) {
    Served s(http::Limits{});
    ASSERT_TRUE(s.ok()) << s.error();
    httplib::Client c("127.0.0.1", s.port());
    const std::string login = "/whiskbot/api/login/visitor?";
    const struct {
        std::string target, body, type;
    } cases[] = {
        {login + SignedQuery({}, 1) + "&device_id=dev-1", "", "application/json"},
        {login + SignedQuery({}, 2) + "&up=ANDROID&up=ANDROID", "", "application/json"},
        {login + SignedQuery({}, 3), "channel=Android", "application/x-www-form-urlencoded"},
    };
    for (const auto& k : cases) {
        auto r = c.Post(k.target, k.body, k.type);
        ASSERT_TRUE(r) << k.target;
        EXPECT_EQ(r->status, 400) << k.target;
        auto j = nlohmann::json::parse(r->body);
        EXPECT_EQ(j["status"], 1001) << k.target;
        EXPECT_FALSE(j.contains("data")) << "no identity issued";
    }
    auto fine = c.Post(login + SignedQuery({}, 4), "", "application/json");
    ASSERT_TRUE(fine);
    EXPECT_EQ(nlohmann::json::parse(fine->body)["status"], 1000) << "the same request without the copy";
}

// The page is one document: a header asking for many ranges gets it once,
// whole, as a request without one does.
TEST(RequestHardening, RangeOnThePageIsIgnored) {
    Served s(http::Limits{});
    ASSERT_TRUE(s.ok()) << s.error();
    httplib::Client c("127.0.0.1", s.port());
    const std::string page = "/whiskbot_rank/index.html?app_key=" + std::string(GlobalData::kDevAppKey) + "&language=en";
    std::string ranges = "bytes=0-0";  // 1,300 ranges in under 8 KB
    for (int i = 1; i < 1300; ++i) ranges += ",0-" + std::to_string(i % 100);
    auto plain = c.Get(page);
    auto ranged = c.Get(page, {{"Range", ranges}});
    ASSERT_TRUE(plain);
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 200);
    EXPECT_FALSE(ranged->has_header("Content-Range"));
    EXPECT_EQ(ranged->body, plain->body);
}

// The server's own program, so its real log is read: a parameter name
// holding a line break shows escaped on its request's one line, and the
// secret appears nowhere.
TEST(RequestHardening, ALineBreakInAParameterNameDoesNotForgeALogLine) {
    TempDir dir;
    ServerProcess server(dir.str(), {"--db", dir / "server.db"});
    ASSERT_GT(server.port(), 0);
    const std::string forged = "login: HTTP 200 status 1000 new visitor";
    httplib::Client c("127.0.0.1", server.port());
    const char* breaks[] = {"%0A", "%0D", "%0D%0A", "%1B%5B2K%0D"};
    for (const char* b : breaks) {
        std::string name = std::string("x") + b + "login:%20HTTP%20200%20status%201000%20new%20visitor";
        auto r = c.Post("/whiskbot/api/login/visitor?" + SignedQuery() + "&" + name + "=1&" + name + "=1", "",
                        "application/json");
        ASSERT_TRUE(r) << b;
        EXPECT_EQ(nlohmann::json::parse(r->body)["status"], 1001) << b;
    }
    server.Stop(SIGTERM);
    std::istringstream log(server.Stderr());
    std::string line;
    int refused = 0;
    while (std::getline(log, line)) {
        EXPECT_FALSE(line.starts_with(forged)) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        if (line.starts_with("login: HTTP 400 status 1001 refused: parameter x\\")) ++refused;
    }
    EXPECT_EQ(refused, int(std::size(breaks))) << server.Stderr();
    EXPECT_EQ(server.Stderr().find(GlobalData::DevAppSecret()), std::string::npos);
}

// The web build's page may live on another address: a browser's preflight
// for an API path is answered, and every answer lets any page read it.
TEST(RequestHardening, BrowsersOnOtherAddressesMayCallTheApi) {
    Served s(http::Limits{});
    ASSERT_TRUE(s.ok()) << s.error();
    httplib::Client c("127.0.0.1", s.port());
    auto pre = c.Options("/whiskbot/api/login/visitor", {{"Origin", "https://play.example"},
                                                          {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
    auto login = c.Post("/whiskbot/api/login/visitor?" + SignedQuery(), "", "application/json");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->get_header_value("Access-Control-Allow-Origin"), "*");
    // Only the API's own paths are answered so.
    auto other = c.Options("/nowhere");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
}
