/*
 * Sends signed HTTP requests to a local server on a temporary folder and compares each reply's
 * HTTP code and JSON status with what the server's store then holds. A player is first created by
 * a login, and the open_uid from that reply goes into the later uploads. A signature is accepted
 * once, so requests that are otherwise alike are given timestamps some ticks apart. The RankPage
 * tests at the end need no server: they call the rendering, naming and picture lookup directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/LoopbackServers.h"
#include "PlayerLooks.h"
#include "RankPage.h"
#include "RequestCheck.h"
#include "engine/EngineFixture.h"
#include "SignedRequests.h"

using namespace signed_requests;

// Each test gets its own server and folder, so scores and remembered signatures do not carry over
// from one test to the next.
class ApiServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }

    Reply Post(const std::string& path, const std::string& query, const std::string& body = "") {
        return signed_requests::Post(server.base(), path, query, body);
    }
    Reply Login(const ParamMap& m) { return Post("/whiskbot/api/login/visitor", Signed(m)); }
    std::string NewPlayer() {
        Reply r = Login(Common());
        return r.body["data"]["open_uid"].get<std::string>();
    }
    // The body is not part of what is signed, so two uploads for one player with the same
    // timestamp would count as a replay. tsShift moves the timestamp by that many ticks to keep
    // them apart.
    Reply Upload(const std::string& openUid, const std::string& body, int64_t tsShift = 0) {
        ParamMap m = Common(RequestCheck::LocalTicksNow() + tsShift);
        m["open_uid"] = openUid;
        return Post("/whiskbot/api/auth/game/rank", Signed(m), body);
    }

    // Declared before the server, so the folder exists when the server starts and is removed only
    // after the server has gone.
    TempDir dir;
    LocalApiServer server{dir.path.string()};
};

TEST_F(ApiServerTest, LoginIssuesFreshUnguessableIdentities) {
    // The second login is stamped a tick later, so that its signature differs even if both are
    // built within the same tick.
    Reply a = Login(Common()), b = Login(Common(RequestCheck::LocalTicksNow() + 1));
    ASSERT_EQ(a.http, 200);
    EXPECT_EQ(a.body["status"], 1000);
    std::string ua = a.body["data"]["open_uid"], ub = b.body["data"]["open_uid"];
    EXPECT_EQ(ua.size(), 32u);
    EXPECT_NE(ua, ub);
    EXPECT_NE(a.body["data"]["uid"], b.body["data"]["uid"]);
    // Logging in is enough to make the player known to the store; no score has been uploaded yet.
    EXPECT_TRUE(server.store().PlaceOf(ua)->known);
}

TEST_F(ApiServerTest, ReservedCharactersInValuesAreDecodedBeforeTheSignatureCheck) {
    ParamMap m = Common();
    // These values hold the query's own separators. Splitting after decoding, or signing the still
    // encoded text, would give other parameters than the client signed and end in status 1003.
    m["channel"] = "a&b=c";
    m["device_id"] = "x y/?%+";
    Reply r = Login(m);
    EXPECT_EQ(r.http, 200);
    EXPECT_EQ(r.body["status"], 1000) << r.body;
}

TEST_F(ApiServerTest, RefusalsSayWhyWithoutChangingAnything) {
    const int64_t now = RequestCheck::LocalTicksNow();
    // Timestamps count ticks of 100 ns, ten million to the second, so a minute is 600,000,000
    // ticks.
    const int64_t minute = 60LL * 10'000'000;
    const std::string login = "/whiskbot/api/login/visitor";
    ParamMap unknownKey = Common();
    unknownKey["app_key"] = "99999999";
    ParamMap noChannel = Common();
    noChannel.erase("channel");
    ParamMap badTs = Common();
    badTs["app_ts"] = "17e15";
    // A malformed request gets HTTP 400 with status 1001, while a well-formed one that is refused
    // gets HTTP 200 and its own status. The doubled parameter is appended after signing and still
    // yields 1001 rather than 1003, so the form is judged before the signature.
    const struct {
        const char* name;
        std::string query;
        int http, status;
    } cases[] = {
        {"bad signature", Signed(Common(), "00000000000000000000000000000000"), 200, 1003},
        {"lowercase signature",
         [&] {
             // The signature is right except for the case of its letters, which shows that the
             // comparison is case-sensitive.
             ParamMap m = Common(now + 7);
             std::string s = SignedParams::GetSign(m, GlobalData::DevAppSecret());
             for (char& c : s) c = char(std::tolower(c));
             m["app_sign"] = s;
             return SignedParams::GetParams(m);
         }(),
         200, 1003},
        {"eleven minutes old", Signed(Common(now - 11 * minute)), 200, 1004},
        {"eleven minutes ahead", Signed(Common(now + 11 * minute)), 200, 1004},
        {"unknown app_key", Signed(unknownKey), 200, 1002},
        {"missing channel", Signed(noChannel), 400, 1001},
        {"app_ts not digits", Signed(badTs), 400, 1001},
        {"parameter twice", Signed(Common(now + 9)) + "&up=IOS", 400, 1001},
        {"no parameters", "", 400, 1001},
    };
    for (const auto& c : cases) {
        Reply r = Post(login, c.query);
        EXPECT_EQ(r.http, c.http) << c.name;
        EXPECT_EQ(r.body["status"], c.status) << c.name;
        EXPECT_TRUE(r.body["msg"].is_string()) << c.name;
    }
    EXPECT_TRUE(server.store().Top(100)->empty());
    EXPECT_EQ(server.store().TotalUploads(), 0);
}

TEST_F(ApiServerTest, ReplayedRequestIsRefused) {
    // The query is built once and sent twice, so both requests carry the same timestamp and
    // signature.
    std::string q = Signed(Common());
    EXPECT_EQ(Post("/whiskbot/api/login/visitor", q).body["status"], 1000);
    Reply again = Post("/whiskbot/api/login/visitor", q);
    EXPECT_EQ(again.http, 200);
    EXPECT_EQ(again.body["status"], 1005);

    std::string uid = NewPlayer();
    ParamMap m = Common(RequestCheck::LocalTicksNow() + 3);
    m["open_uid"] = uid;
    std::string up = Signed(m);
    const std::string body = R"({"start_time":1,"end_time":2,"score":10})";
    EXPECT_EQ(Post("/whiskbot/api/auth/game/rank", up, body).body["status"], 1000);
    // Only the body differs from the accepted upload. It is still a replay, and the best score
    // stays 10 instead of rising to 99.
    EXPECT_EQ(Post("/whiskbot/api/auth/game/rank", up, R"({"start_time":1,"end_time":2,"score":99})").body["status"],
              1005);
    EXPECT_EQ(server.store().PlaceOf(uid)->best, 10);
    EXPECT_EQ(server.store().PlaceOf(uid)->uploads, 1);
}

TEST_F(ApiServerTest, RankUploadChecksItsBody) {
    std::string uid = NewPlayer();
    // The second case fixes the lower limits: a score of 0 and equal start and end times are
    // accepted. Right types with impossible values give 1007, wrong types or missing fields give
    // 1001. The score of eleven digits does not fit 32 bits, and the last body has good values but
    // is padded past 4100 bytes.
    const struct {
        std::string body;
        int http, status;
    } cases[] = {
        {R"({"start_time":1,"end_time":2,"score":7})", 200, 1000},
        {R"({"start_time":1,"end_time":1,"score":0})", 200, 1000},
        {R"({"start_time":1,"end_time":2,"score":-1})", 200, 1007},
        {R"({"start_time":3,"end_time":2,"score":5})", 200, 1007},
        {R"({"start_time":1,"end_time":2,"score":"5"})", 400, 1001},
        {R"({"start_time":1,"end_time":2,"score":5.5})", 400, 1001},
        {R"({"start_time":1,"end_time":2})", 400, 1001},
        {R"({"start_time":1,"end_time":2,"score":99999999999})", 400, 1001},
        {R"([1,2,3])", 400, 1001},
        {"not json", 400, 1001},
        {"", 400, 1001},
        {R"({"start_time":1,"end_time":2,"score":3,"pad":")" + std::string(4100, 'x') + "\"}", 400, 1001},
    };
    // Counts up for each case, so every upload has its own signature and is judged by its body
    // instead of being refused as a replay.
    int64_t shift = 0;
    for (const auto& c : cases) {
        Reply r = Upload(uid, c.body, ++shift);
        EXPECT_EQ(r.http, c.http) << c.body.substr(0, 60);
        EXPECT_EQ(r.body["status"], c.status) << c.body.substr(0, 60);
    }
    // Only the first two cases are stored, with scores 7 and 0, hence a best of 7 from two
    // uploads.
    EXPECT_EQ(server.store().PlaceOf(uid)->best, 7);
    EXPECT_EQ(server.store().PlaceOf(uid)->uploads, 2);
}

TEST_F(ApiServerTest, SqlInValuesIsOnlyData) {
    ParamMap m = Common();
    m["device_id"] = "x'); DROP TABLE players; --";
    m["channel"] = "' OR '1'='1";
    ASSERT_EQ(Login(m).body["status"], 1000);
    std::string uid = NewPlayer();
    ASSERT_EQ(Upload(uid, R"({"start_time":1,"end_time":2,"score":4})", 5).body["status"], 1000);
    // Pasted into a query's text, this id would match every player and store the 500. Bound as a
    // value it matches none, so the total stays at one upload and the best at 4.
    Reply r = Upload("x' OR '1'='1", R"({"start_time":1,"end_time":2,"score":500})", 6);
    EXPECT_EQ(r.body["status"], 1006) << "no player has that id";
    EXPECT_EQ(server.store().TotalUploads(), 1);
    ASSERT_EQ(server.store().Top(100)->size(), 1u);
    EXPECT_EQ(server.store().Top(100)->at(0).best, 4);
}

TEST_F(ApiServerTest, VersionCheckWithoutAFileOffersNothing) {
    ParamMap m = Common();
    m["ver_code"] = "1";
    m["ver_name"] = "1.0.0";
    httplib::Client c(server.base());
    auto r = c.Get(("/whiskbot/api/version/check?" + Signed(m)).c_str());
    // The result is empty when no reply arrived, so it has to be checked before it is
    // dereferenced.
    ASSERT_TRUE(r);
    nlohmann::json j = nlohmann::json::parse(r->body);
    EXPECT_EQ(j["status"], 1000);
    EXPECT_EQ(j["data"]["update_flag"], false);
    // The same parameters are used again with a fresh timestamp, so that the 400 comes from the
    // version code that is not a number.
    m["ver_code"] = "abc";
    m["app_ts"] = std::to_string(RequestCheck::LocalTicksNow() + 1);
    r = c.Get(("/whiskbot/api/version/check?" + Signed(m)).c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
}

TEST_F(ApiServerTest, RankPageShowsTheTopAndTheOwnPlaceInBothLanguages) {
    std::string a = NewPlayer(), b = NewPlayer();
    ASSERT_EQ(Upload(a, R"({"start_time":1,"end_time":2,"score":40})", 7).body["status"], 1000);
    ASSERT_EQ(Upload(b, R"({"start_time":1,"end_time":2,"score":90})", 8).body["status"], 1000);
    httplib::Client c(server.base());
    // The page is opened with a plain query: it carries the app_key but no timestamp or signature,
    // unlike the API calls.
    auto en = c.Get(("/whiskbot_rank/index.html?open_uid=" + a + "&app_key=" + GlobalData::kDevAppKey +
                     "&env=prod&language=en")
                        .c_str());
    ASSERT_TRUE(en);
    EXPECT_EQ(en->status, 200);
    // Player a has 40 points against the 90 of b, which puts a in second place.
    EXPECT_NE(en->body.find("Your place: 2 (your best 40)"), std::string::npos) << en->body;
    EXPECT_NE(en->body.find("name=\"viewport\""), std::string::npos);
    // Scores are looked up as whole element texts, and the higher one has to come earlier in the
    // page.
    EXPECT_LT(en->body.find(">90<"), en->body.find(">40<")) << "best first";
    auto cn = c.Get(("/whiskbot_rank/index.html?open_uid=" + b + "&app_key=" + GlobalData::kDevAppKey +
                     "&env=prod&language=cn")
                        .c_str());
    ASSERT_TRUE(cn);
    EXPECT_NE(cn->body.find("你的名次：1（"), std::string::npos);
    // An empty open_uid is allowed and gives the page without a place of one's own, whereas a
    // wrong app_key below is refused with 400.
    auto nobody = c.Get(("/whiskbot_rank/index.html?open_uid=&app_key=" + std::string(GlobalData::kDevAppKey) +
                         "&env=prod&language=en").c_str());
    ASSERT_TRUE(nobody);
    EXPECT_NE(nobody->body.find("You have no score yet."), std::string::npos);
    auto wrongKey = c.Get("/whiskbot_rank/index.html?open_uid=&app_key=1&env=prod&language=en");
    ASSERT_TRUE(wrongKey);
    EXPECT_EQ(wrongKey->status, 400);
}

TEST_F(ApiServerTest, RankPagePicturesAreServedFromTheGamesAssetsAndNothingElse) {
    httplib::Client c(server.base());
    for (const char* name : {"logo.png", "logo-cn.png", "skin/3.png"}) {
        auto r = c.Get((std::string("/whiskbot_rank/art/") + name).c_str());
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->status, 200) << name;
        EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
        // A PNG file starts with a byte that is not text, followed by the letters PNG, so the
        // comparison begins at index 1.
        EXPECT_EQ(r->body.substr(1, 3), "PNG") << name;
    }
    // Skins end at 15. The second name decodes to a path out of the folder, and the third is the
    // asset's real path, which is not a public name.
    for (const char* name : {"skin/16.png", "..%2Fserver.db", "Sprites/UI/Logo.png"}) {
        auto r = c.Get((std::string("/whiskbot_rank/art/") + name).c_str());
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->status, 404) << name;
    }
}

TEST(RankPage, EveryValueIsEscapedAndOpenIdsAreNeverShown) {
    EXPECT_EQ(RankPage::Escape(R"(<a href="x">'&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    RankView view;
    view.top = {{1, "<scri", 5, 1}, {2, "\"'&>x", 3, 1}};
    for (bool chinese : {false, true}) {
        std::string page = RankPage::Render(view, chinese);
        EXPECT_EQ(page.find("<scri"), std::string::npos);
        // Stricter than the check above: an escaped id would still contain these letters. It also
        // means that no other part of the page, such as a script tag, may contain them.
        EXPECT_EQ(page.find("scri"), std::string::npos) << "the open id itself stays private";
        EXPECT_NE(page.find(LookOf("<scri", chinese).name), std::string::npos);
    }
}

TEST(RankPage, LooksAreStableFriendlyAndTheSameInBothLanguages) {
    // The ids include an empty one and one outside ASCII, since a name and a skin from 0 to 15
    // must come out for any of them.
    for (const char* uid : {"a0ebeb12", "u-1", "", "\xe4\xb8\xad"}) {
        PlayerLook en = LookOf(uid, false), zh = LookOf(uid, true), again = LookOf(uid, false);
        EXPECT_EQ(en.name, again.name);
        EXPECT_EQ(en.skin, zh.skin);
        EXPECT_GE(en.skin, 0);
        EXPECT_LT(en.skin, 16);
        EXPECT_EQ(en.name.find("Visitor"), std::string::npos);
        EXPECT_NE(en.name.find(en.character), std::string::npos) << en.name;
        EXPECT_NE(zh.name.find(zh.character), std::string::npos) << zh.name;
        // The number after the name is the same in both languages.
        EXPECT_EQ(en.name.substr(en.name.rfind(' ')), zh.name.substr(zh.name.rfind(' ')));
    }
    EXPECT_NE(LookOf("player-1", false).name, LookOf("player-2", false).name);
}

TEST(RankPage, OnlyThePagesOwnPicturesAreServed) {
    // An empty file means the name is refused. A skin number has one spelling only, so 01 is
    // turned down although 1 would be in range.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"logo.png", "Sprites/UI/Logo.png"}, {"logo-cn.png", "Sprites/UI/LogoCN.png"},
                 {"skin/0.png", "Sprites/Skins/0.png"}, {"skin/15.png", "Sprites/Skins/15.png"},
                 {"skin/16.png", ""}, {"skin/01.png", ""}, {"skin/.png", ""}, {"skin/1.jpg", ""},
                 {"../server.db", ""}, {"skin/../../x.png", ""}, {"Sprites/UI/Logo.png", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(RankPage::ArtPath(c.name), c.file) << c.name;
}

TEST(RankPage, TheOwnPlaceBelowTheTopFollowsItAmongItsNeighboursPinned) {
    RankView view;
    // Fills places 1 to 100 with scores from 500 down to 401, so the player at 117 lies outside
    // the list and needs rows of its own.
    for (int i = 0; i < 100; ++i) view.top.push_back({i + 1, "p" + std::to_string(i), 500 - i, 1});
    view.own.known = true;
    view.own.uid = "me";
    view.own.place = 117;
    view.own.best = 12;
    view.above = {{115, "a1", 14, 1}, {116, "a2", 13, 1}};
    view.below = {{118, "b1", 11, 1}};
    std::string page = RankPage::Render(view, false);
    size_t row = page.find("<li class=\"me\"><span class=\"rank\">117</span>");
    ASSERT_NE(row, std::string::npos) << page;
    EXPECT_GT(page.find(">116</span>"), page.find(">100</span>")) << "after the hundredth";
    EXPECT_LT(page.find(">116</span>"), row);
    EXPECT_GT(page.find(">118</span>"), row);
    // The class attribute starts four characters into the found row, so a search from ten
    // characters on skips it and finds only a second pinned row.
    EXPECT_EQ(page.find("class=\"me\"", row + 10), std::string::npos) << "only once";
    // Inside the top: the row itself is the pinned one, nothing is added.
    RankView inside;
    inside.top = view.top;
    inside.own.known = true;
    // Id p39 was added with i = 39, which makes it place 40 with a score of 500 - 39 = 461.
    inside.own.uid = "p39";
    inside.own.place = 40;
    inside.own.best = 461;
    std::string in = RankPage::Render(inside, false);
    EXPECT_NE(in.find("<li class=\"me\"><span class=\"rank\">40</span>"), std::string::npos);
    EXPECT_EQ(in.find("class=\"gap\""), std::string::npos);
}
