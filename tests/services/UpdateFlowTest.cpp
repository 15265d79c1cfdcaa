#include "ServicesFixture.h"

#include <algorithm>

#include "engine/core/Messages.h"
#include "engine/java/JavaBridge.h"
#include "services/SystemToolPlugin.h"
#include "widgets/uiMessageBox.h"

namespace {
// Each inner pair with a string first becomes a key and its value, so the braces build one JSON
// object. The app under test reports version code 1, so a code of 2 or more is an update and 1 is
// not.
nlohmann::json VersionsFile(int code, bool force, const std::string& upType = "page",
                        const std::string& link = "https://example.org/new") {
    return {{"ver_code", code},   {"ver_name", "2.0.0"},     {"force", force},
            {"title", "New <b>"}, {"button_desc", "Update"}, {"ver_desc", "Faster & better"},
            {"ver_link", link},   {"up_type", upType}};
}
}  // namespace

class UpdateTest : public ServicesTest {
protected:
    // The real server with a versions file; the updater's check answered.
    void CheckAgainst(const nlohmann::json& versions) {
        std::ofstream(dir / "versions.json") << versions.dump();
        server = std::make_unique<LocalApiServer>(dir.path.string(), dir / "versions.json");
        ASSERT_TRUE(server->ok()) << server->error();
        Configure(server->base());
        services->MakeUpdater();
        ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    }
    const MsgBoxControl::msgBoxData* Head() { return services->msgBox().GetHead(); }
    std::unique_ptr<LocalApiServer> server;
};

TEST_F(UpdateTest, OptionalOfferQueuesABoxWithClose) {
    CheckAgainst(VersionsFile(2, false));
    Updater* u = services->MakeUpdater();
    EXPECT_EQ(u->CurrentOffer(), Updater::Offer::optional);
    ASSERT_EQ(services->msgBox().QueuedCount(), 1u);
    EXPECT_EQ(Head()->_type, enumMsgBoxType::enumMsgBox_ConfirmCancel);
    EXPECT_EQ(Head()->_title, "New <b>");
    EXPECT_EQ(Head()->_text, "Faster & better");
    EXPECT_EQ(Head()->_btnOKText, "Update");
    EXPECT_EQ(Head()->_timeLimit, 0);
    EXPECT_FALSE(u->CheckUpdate()) << "optional offers never block";
    EXPECT_EQ(services->msgBox().QueuedCount(), 1u);
}

TEST_F(UpdateTest, MandatoryOfferBlocksAndQueuesAgainOnEveryTap) {
    CheckAgainst(VersionsFile(2, true));
    Updater* u = services->MakeUpdater();
    EXPECT_EQ(u->CurrentOffer(), Updater::Offer::mandatory);
    EXPECT_EQ(Head()->_type, enumMsgBoxType::enumMsgBox_Confirm);
    EXPECT_TRUE(u->CheckUpdate());
    EXPECT_TRUE(u->CheckUpdate());
    EXPECT_EQ(services->msgBox().QueuedCount(), 3u);
}

TEST_F(UpdateTest, AppAtTheLatestVersionGetsNoOffer) {
    CheckAgainst(VersionsFile(1, true));
    EXPECT_EQ(services->MakeUpdater()->CurrentOffer(), Updater::Offer::none);
    EXPECT_FALSE(services->MakeUpdater()->CheckUpdate());
    EXPECT_EQ(services->msgBox().QueuedCount(), 0u);
    ASSERT_TRUE(services->MakeUpdater()->updateResult.has_value());
    EXPECT_EQ(services->MakeUpdater()->updateResult->status, 1000);
}

TEST_F(UpdateTest, ForceFlagOtherThanOneAndOtherStatusesAreOptionalOrIgnored) {
    const struct {
        const char* body;
        Updater::Offer offer;
        bool stored;
    } cases[] = {
        {R"({"status":1000,"data":{"update_flag":true,"force_flag":2,"ver_link":"http://a.b/c"}})",
         Updater::Offer::optional, true},
        {R"({"status":1000,"data":{"update_flag":true,"force_flag":0}})", Updater::Offer::optional, true},
        {R"({"status":1003,"data":{"update_flag":true,"force_flag":1}})", Updater::Offer::none, true},
        {R"({"status":1000,"data":{"update_flag":false,"force_flag":1}})", Updater::Offer::none, true},
        {R"({"status":1000,"data":{"update_flag":"yes"}})", Updater::Offer::none, false},
        {R"({"status":1000,"data":{"update_flag":true,"force_flag":true}})", Updater::Offer::none, false},
        {"not json", Updater::Offer::none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        TempDir d;
        ScriptedServer s([&](const httplib::Request&, httplib::Response& r) { r.set_content(c.body, "text/plain"); });
        App a;
        ASSERT_NO_FATAL_FAILURE(ConfigureApp(a, d, s.base()));
        GameServices own(a);
        Updater* u = own.MakeUpdater();
        ASSERT_TRUE(RunAppUntil(a, [&] { return AllDone(own); }));
        a.RunFrame(1.0 / 60.0);
        EXPECT_EQ(u->CurrentOffer(), c.offer);
        EXPECT_EQ(u->updateResult.has_value(), c.stored);
        EXPECT_EQ(own.msgBox().QueuedCount(), c.offer == Updater::Offer::none ? 0u : 1u);
        EXPECT_FALSE(u->CheckUpdate());
    }
}

TEST_F(UpdateTest, VersionCheckSendsItsParametersAsAGet) {
    std::string method, code, name, type;
    ScriptedServer s([&](const httplib::Request& q, httplib::Response& r) {
        method = q.method;
        code = q.get_param_value("ver_code");
        name = q.get_param_value("ver_name");
        type = q.get_header_value("Content-Type");
        r.set_content("{}", "application/json");
    });
    Configure(s.base());
    services->MakeUpdater();
    ASSERT_TRUE(RunUntil([&] { return AllDone(); }));
    EXPECT_EQ(method, "GET");
    EXPECT_EQ(code, "1");
    EXPECT_EQ(name, "1.0.0");
    EXPECT_EQ(type, "application/json");
}

// Confirming the offer: "apk" (exactly) downloads through the plugin with the
// data folder; any other kind opens the link; only web links go anywhere.
TEST_F(UpdateTest, ConfirmingDownloadsOrOpensTheLink) {
    const struct {
        const char* upType;
        const char* link;
        bool confirm;
        const char* debugLine;  // nullptr: none of the two
        bool errorLine;
    } cases[] = {
        // The desktop's plugin has no installer: its download opens the link.
        {"apk", "https://example.org/w.apk", true, "open URL: https://example.org/w.apk", false},
        {"APK", "https://example.org/w.apk", true, "open URL: https://example.org/w.apk", false},
        {"", "https://example.org/page", true, "open URL: https://example.org/page", false},
        {"page", "https://example.org/page", false, nullptr, false},
        {"page", "file:///etc/passwd", true, nullptr, true},
        {"apk", "intent://x", true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.upType) + " " + c.link);
        TempDir d;
        std::ofstream(d / "versions.json") << VersionsFile(5, false, c.upType, c.link).dump();
        LocalApiServer srv(d.path.string(), d / "versions.json");
        App a;
        ASSERT_NO_FATAL_FAILURE(ConfigureApp(a, d, srv.base()));
        GameServices own(a);
        own.MakeUpdater();
        ASSERT_TRUE(RunAppUntil(a, [&] { return AllDone(own); }));
        ASSERT_EQ(own.msgBox().QueuedCount(), 1u);
        Log::ClearCaptured();
        own.msgBox().m_bActive = true;  // as if shown
        own.msgBox().OnClkResult(c.confirm, true);
        if (c.debugLine)
            EXPECT_TRUE(DebugHas(c.debugLine));
        else
            EXPECT_FALSE(DebugHas("open URL: "));
        EXPECT_EQ(!Errors().empty(), c.errorLine);
    }
}

namespace {
// Answers every Java call with an error and remembers which classes were asked for.
struct ClassRecorder : JavaBridge {
    // Points to a list owned by the test, which can still be read after the bridge holding this
    // recorder is replaced.
    std::vector<std::string>* asked;
    explicit ClassRecorder(std::vector<std::string>* a) : asked(a) {}
    const char* Name() const override { return "jni"; }
    // The name is copied into the list, since a string_view does not own its text. The null result
    // makes the lookup fail, so the sequence is observed only through the names it asks for.
    JavaObject FindClass(std::string_view name) override {
        asked->emplace_back(name);
        return nullptr;
    }
    JavaResult New(const JavaObject&, const JavaArgs&) override { return JavaResult::Error("none"); }
    JavaResult CallStatic(const JavaObject&, std::string_view, const JavaArgs&) override { return JavaResult::Error("none"); }
    JavaResult Call(const JavaObject&, std::string_view, const JavaArgs&) override { return JavaResult::Error("none"); }
    JavaResult GetStatic(const JavaObject&, std::string_view) override { return JavaResult::Error("none"); }
};
}  // namespace

// The Android download hands its file to the object "Updater"; the updater
// starts the installer's sequence with it.
TEST_F(UpdateTest, AFinishedDownloadIsHandedToTheInstaller) {
    Configure("http://127.0.0.1:9");  // a dead port: no update is ever offered
    ASSERT_NE(services->MakeUpdater(), nullptr);
    std::vector<std::string> asked;
    JavaBridge::Install(std::make_unique<ClassRecorder>(&asked));
    Messages::Post("Updater", "InstallAPK", "/sdcard/whiskbot.apk");
    app.RunFrame(1.0 / 60.0);
    app.RunFrame(1.0 / 60.0);
    JavaBridge::Install(nullptr);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "android.support.v4.content.FileProvider"), asked.end());
}
