#include "ServicesFixture.h"


TEST_F(ServicesTest, FirstStartLogsInAndStoresTheIdentity) {
    LocalApiServer server(dir.path.string());
    ASSERT_TRUE(server.ok()) << server.error();
    Configure(server.base());
    services->StartOnline();
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    Settings& s = app.settings();
    EXPECT_EQ(s.GetString("TrackingReg"), "unknown");
    ASSERT_TRUE(s.HasKey("open_uid"));
    ASSERT_TRUE(s.HasKey("uid"));
    EXPECT_EQ(s.GetString("open_uid").size(), 32u);
    EXPECT_EQ(services->MakeLoginManager()->m_openUid, s.GetString("open_uid"));
    EXPECT_TRUE(server.store().PlaceOf(s.GetString("open_uid"))->known);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    nlohmann::json r = services->requests().DumpState();
    ASSERT_EQ(r.size(), 2u);
    for (const auto& e : r) EXPECT_EQ(e["status"], 200) << e;
}

TEST_F(ServicesTest, IdentityStoredMeansNoRequestAndNoSdkCallButInit) {
    LocalApiServer server(dir.path.string());
    Configure(server.base());
    app.settings().SetString("open_uid", "abc");
    app.settings().SetString("uid", "def");
    services->MakeLoginManager();
    app.RunFrame(1.0 / 60.0);
    EXPECT_EQ(services->MakeLoginManager()->m_openUid, "abc");
    EXPECT_EQ(services->requests().DumpState().size(), 0u);
    EXPECT_EQ(Log::ErrorLines().size(), 1u) << "only the SDK's initialisation";
}

TEST_F(ServicesTest, FailedLoginRetriesNextStartWithoutRegisteringAgain) {
    ScriptedServer server([](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"status":1003,"msg":"bad signature"})", "application/json");
    });
    Configure(server.base());
    app.settings().SetString("TrackingReg", "unknown");
    services->MakeLoginManager();
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    EXPECT_FALSE(app.settings().HasKey("open_uid"));
    EXPECT_TRUE(services->MakeLoginManager()->m_openUid.empty());
    // Init, login and its device-id query: no register.
    EXPECT_EQ(Log::ErrorLines().size(), 3u);
    EXPECT_EQ(server.hits(), 1);
}

namespace {
// One login per case, each in an app of its own on a fresh folder, against a
// server that gives this answer.
class LoginAnswerTest : public ServicesTest {
protected:
    struct Outcome {
        bool stored = false;  // "open_uid" and "uid" in the settings
        bool known = false;   // the login manager holds an identity
    };
    Outcome LoginAgainst(int http, const std::string& body) {
        TempDir d;
        ScriptedServer server([&](const httplib::Request&, httplib::Response& r) {
            r.status = http;
            r.set_content(body, "application/json");
        });
        Log::ClearCaptured();
        App a;
        Outcome out;
        ConfigureApp(a, d, server.base());
        if (HasFatalFailure()) return out;
        GameServices own(a);
        LoginManager* login = own.MakeLoginManager();
        EXPECT_TRUE(RunAppUntil(a, [&] { return AllDone(own); }));
        a.RunFrame(1.0 / 60.0);
        out.stored = a.settings().HasKey("open_uid") && a.settings().HasKey("uid");
        EXPECT_EQ(a.settings().HasKey("open_uid"), a.settings().HasKey("uid"));
        out.known = !login->m_openUid.empty();
        return out;
    }
};
}  // namespace

TEST_F(LoginAnswerTest, BadLoginAnswersChangeNothing) {
    const struct {
        int http;
        const char* body;
        bool errorLine;
    } cases[] = {
        {500, R"({"status":1000,"data":{"open_uid":"x","uid":"y"}})", false},
        {404, "", false},
        {200, "<html>not json</html>", true},
        {200, "[1,2]", true},
        {200, R"({"status":"1000","data":{"open_uid":"x","uid":"y"}})", true},
        {200, R"({"status":1000,"data":{"open_uid":7,"uid":"y"}})", true},
        {200, R"({"status":1000,"data":"x"})", true},
        {200, R"({"status":1000,"data":{"open_uid":"","uid":""}})", true},
        {200, R"({"status":1000.5})", true},
        {204, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Outcome o = LoginAgainst(c.http, c.body);
        EXPECT_FALSE(o.stored);
        EXPECT_FALSE(o.known);
        EXPECT_EQ(!Errors().empty(), c.errorLine) << (Errors().empty() ? "" : Errors().front());
    }
}

// An identity is kept for good and sent with every upload: only the form a
// server issues is taken.
TEST_F(LoginAnswerTest, AnIdentityOfAnyOtherFormIsRefusedWithOneLine) {
    const std::string hex32(32, 'a'), hex16(16, 'b');
    const struct {
        std::string openUid, uid;
        bool kept;
    } cases[] = {
        {std::string(900000, 'a'), hex16, false},
        {hex32, std::string(65, 'b'), false},
        {"ab\\ncd", hex16, false},
        {hex32, "ab\\u0000cd", false},
        {"ab\\u0001", hex16, false},
        {"ab cd", hex16, false},
        {"ab\\u007f", hex16, false},
        {"caf\\u00e9", hex16, false},
        {std::string(64, '~'), "!", true},
        {hex32, hex16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openUid.substr(0, 40) + " / " + c.uid.substr(0, 40));
        const Outcome o = LoginAgainst(
            200, R"({"status":1000,"data":{"open_uid":")" + c.openUid + R"(","uid":")" + c.uid + R"("}})");
        EXPECT_EQ(o.stored, c.kept);
        EXPECT_EQ(o.known, c.kept);
        ASSERT_EQ(Errors().size(), c.kept ? 0u : 1u);
        if (!c.kept) {
            EXPECT_EQ(Errors()[0], "login: the answer's identity is not 1 to 64 printable ASCII characters; ignored");
        }
    }
}

TEST_F(ServicesTest, AStoredIdentityOfAnotherFormIsDroppedAndAskedForAgain) {
    LocalApiServer server(dir.path.string());
    Configure(server.base());
    app.settings().SetString("open_uid", std::string(900000, 'a'));
    app.settings().SetString("uid", "def");
    services->MakeLoginManager();
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    EXPECT_EQ(app.settings().GetString("open_uid").size(), 32u);
    EXPECT_EQ(services->MakeLoginManager()->m_openUid, app.settings().GetString("open_uid"));
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "login: the stored identity is not 1 to 64 printable ASCII characters; logging in again"});
}

TEST_F(ServicesTest, ServerThatNeverAnswersIsCutOffWhileFramesGoOn) {
    ScriptedServer server([](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "text/plain"); },
                          true);
    Http::DefaultLimits().totalTimeoutMs = 400;
    Configure(server.base());
    services->MakeLoginManager();
    // The frame that sends the request comes back with it still waiting: the
    // wait happens between frames, not inside one.
    ASSERT_TRUE(RunUntil([&] { return !services->requests().DumpState().empty(); }));
    EXPECT_FALSE(services->requests().DumpState()[0]["done"].get<bool>());
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    EXPECT_EQ(services->requests().DumpState()[0]["status"], "error");
    EXPECT_TRUE(DebugHas("login: Operation timed out")) << "cut off by the total timeout, in the debug log";
    EXPECT_FALSE(app.settings().HasKey("open_uid"));
}

TEST_F(ServicesTest, DeadPortFailsQuietly) {
    Configure("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()));
    services->MakeLoginManager();
    services->MakeUpdater();
    ASSERT_TRUE(RunUntil([&] { return AllDone(); })) << services->requests().DumpState();
    for (const auto& e : services->requests().DumpState()) EXPECT_EQ(e["status"], "error");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(services->MakeUpdater()->CurrentOffer(), Updater::Offer::none);
}

TEST_F(ServicesTest, WrongKeyTurnsServicesOffButTheAppRuns) {
    Configure("http://127.0.0.1:9", {{"appKey", "abc"}});
    services->MakeLoginManager();
    services->MakeUpdater();
    for (int i = 0; i < 5; ++i) app.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(services->requests().DumpState().empty());
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("appKey"), std::string::npos);
}

TEST_F(ServicesTest, UploadKeepsTheBestAndCountsUploads) {
    LocalApiServer server(dir.path.string());
    Configure(server.base());
    LoginManager* login = services->MakeLoginManager();
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    std::string uid = app.settings().GetString("open_uid");
    // One upload a frame: two in the same tick would be the same signed
    // request, and the server refuses a replay.
    login->UpLoadRank({100, 160, 12});
    app.RunFrame(1.0 / 60.0);
    login->UpLoadRank({200, 260, 30});
    app.RunFrame(1.0 / 60.0);
    login->UpLoadRank({300, 360, 5});
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    store::Place p = server.store().PlaceOf(uid).value();
    EXPECT_EQ(p.best, 30);
    EXPECT_EQ(p.uploads, 3);
    EXPECT_EQ(p.place, 1);
    for (const auto& e : services->requests().DumpState()) EXPECT_EQ(e["status"], 200);
}

TEST_F(ServicesTest, UploadBeforeLoginSendsAnEmptyOpenUid) {
    std::string query, body, type;
    ScriptedServer server([&](const httplib::Request& q, httplib::Response& r) {
        if (q.path.find("rank") != std::string::npos) {
            query = q.get_param_value("open_uid") + "|" + std::to_string(q.has_param("open_uid"));
            body = q.body;
            type = q.get_header_value("Content-Type");
        }
        r.set_content(R"({"status":1006})", "application/json");
    });
    Configure(server.base());
    LoginManager* login = services->MakeLoginManager();
    login->UpLoadRank({1700000000, 1700000090, 42});
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    EXPECT_EQ(query, "|1");
    EXPECT_EQ(body, R"({"start_time":1700000000,"end_time":1700000090,"score":42})");
    EXPECT_EQ(type, "application/json");
}

TEST_F(ServicesTest, RankPageOpensWithLanguageWord) {
    const struct {
        const char* language;
        const char* word;
    } cases[] = {{"English", "en"}, {"ChineseSimplified", "cn"}, {"ChineseTraditional", "cn"}, {"Chinese", "cn"}};
    Configure("http://127.0.0.1:9");
    LoginManager* login = services->MakeLoginManager();
    for (const auto& c : cases) {
        services->settings().SetLanguage(c.language);
        login->ShowGameRank();
        EXPECT_TRUE(DebugHas(std::string("open URL: http://127.0.0.1:9/whiskbot_rank/index.html?open_uid=&app_key=") +
                             GlobalData::kDevAppKey + "&env=prod&language=" + c.word))
            << c.language;
        Log::ClearCaptured();
    }
}

TEST_F(ServicesTest, GetScaleFollowsTheScreenAndCaches) {
    const struct {
        int w, h;
        float scale;
    } cases[] = {{1080, 1920, 1.1f}, {150, 100, 0.2f}, {720, 1280, 0.7f}};
    for (const auto& c : cases) {
        TempDir d;
        App a;
        AppOptions o;
        o.headless = true;
        o.dataDir = d.path.string();
        o.screenW = c.w;
        o.screenH = c.h;
        ASSERT_EQ(a.Configure(o), 0);
        GameServices own(a);
        LoginManager* login = own.MakeLoginManager();
        EXPECT_NEAR(login->GetScale(), c.scale, 1e-5) << c.w << "x" << c.h;
        login->m_fScaleCached = 3;
        EXPECT_EQ(login->GetScale(), 3.0f);
    }
}

// The services go before the app at exit with a login still in flight: the
// login's object goes with them, so its routine never resumes to reach the
// services that are gone.
TEST_F(ServicesTest, ALoginInFlightEndsWithTheServices) {
    ScriptedServer server([](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"status":1000,"data":{"open_uid":"aaaa","uid":"bbbb"}})", "application/json");
    });
    Configure(server.base());
    services->MakeLoginManager();
    app.RunFrame(1.0 / 60.0);  // the login is sent
    services.reset();
    EXPECT_EQ(app.scene().FindRoot("LoginManager"), nullptr);
    // Frames go on until the answer has come in and been taken.
    ASSERT_TRUE(RunAppUntil(app, [&] { return server.hits() > 0 && Http::InFlight() == 0; }));
    app.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(app.settings().HasKey("open_uid")) << "nobody was left to keep the answer";
}
