#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/EngineFixture.h"
#include "engine/java/HostBridge.h"
#include "services/DesktopPlugins.h"
#include "services/JavaPlugins.h"

namespace {
// Records the links the platform is asked to open.
class LinkPlatform : public Platform {
public:
    explicit LinkPlatform(std::vector<std::string>* opened) : opened_(opened) {}
    void RenderFrame(Scene&, bool) override {}
    void OpenURL(const std::string& url) override { opened_->push_back(url); }

private:
    // Not owned: the list belongs to the fixture.
    std::vector<std::string>* opened_;
};

class DesktopPluginsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app.SetPlatform(std::make_unique<LinkPlatform>(&opened));
        DesktopPlugins::Register(host, Side());
        tool = host.FindClass(JavaPlugins::kSystemTool);
        ASSERT_NE(tool, nullptr);
    }
    // The app the stand-ins serve: its data folder and its platform's opener.
    DesktopPlugins::AppSide Side() {
        // The platform is looked up at each call, so a link goes to whichever one is set on app at
        // that time.
        return {dir.str(), [this](const std::string& url) { app.platform()->OpenURL(url); }};
    }
    JavaResult Tool(const char* m, const JavaArgs& args = {}) { return host.CallStatic(tool, m, args); }
    // A missing file reads as an empty string.
    std::string FileText(const char* name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    HostBridge host;
    JavaObject tool;
    std::vector<std::string> opened;
};

// Android framework classes are absent, so a lookup of one gives null. Names match by exact case:
// the lowercase systemtool is not found.
TEST_F(DesktopPluginsTest, KnowsOnlyThePluginClassesAndThePlayer) {
    EXPECT_STREQ(host.Name(), "host");
    EXPECT_NE(host.FindClass("tovani.gameplugin.ChannelUtils"), nullptr);
    EXPECT_NE(host.FindClass(JavaPlugins::kActivity), nullptr);
    for (const char* absent : {"android.content.Intent", "android.support.v4.content.FileProvider",
                               "android.util.Base64", "tovani.gameplugin.systemtool"})
        EXPECT_EQ(host.FindClass(absent), nullptr) << absent;
}

TEST_F(DesktopPluginsTest, AnswersThePluginWithTheBuildsValues) {
    EXPECT_EQ(Tool("getVersionName").value.str, WHISKBOT_TEST_VERSION_NAME);
    EXPECT_EQ(Tool("getVersionCode").value.str, WHISKBOT_TEST_VERSION_CODE);
    JavaObject channel = host.FindClass(JavaPlugins::kChannelUtils);
    EXPECT_EQ(host.CallStatic(channel, "GetChannel", {}).value.str, "desktop");
}

// The id is 32 lowercase hex digits, stored in device_id with a newline after it.
TEST_F(DesktopPluginsTest, DeviceIdIsMadeOnceAndKept) {
    std::string id = Tool("getDeviceID").value.str;
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Tool("getDeviceID").value.str, id);
    EXPECT_EQ(FileText("device_id"), id + "\n");
    // A later run reads it back; a damaged file makes a new one.
    HostBridge again;
    DesktopPlugins::Register(again, Side());
    EXPECT_EQ(again.CallStatic(again.FindClass(JavaPlugins::kSystemTool), "getDeviceID", {}).value.str, id);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next call reads it.
    std::ofstream(dir / "device_id") << "short\n";
    // This host had already given out the old id, so a new one here shows that the file is read
    // again and the id is not just held in memory.
    std::string fresh = Tool("getDeviceID").value.str;
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
}

// A refused link is not a failed call: the result stays ok, nothing is opened and one error line
// is logged. A leading space is enough for a refusal.
TEST_F(DesktopPluginsTest, OpensOnlyWebLinks) {
    struct Case {
        const char* method;
        JavaArgs args;
        bool opens;
    };
    const Case cases[] = {
        {"JumpWebURL", {"https://rank.example/?uid=1"}, true},
        {"JumpWebURL", {"http://rank.example/"}, true},
        {"JumpWebURL", {"file:///etc/passwd"}, false},
        {"JumpWebURL", {"javascript:alert(1)"}, false},
        {"JumpWebURL", {" https://leading.space/"}, false},
        {"downLoadApk", {"/data", "https://cdn.example/game.apk"}, true},
        {"downLoadApk", {"/data", "ftp://cdn.example/game.apk"}, false},
    };
    for (const Case& c : cases) {
        opened.clear();
        Log::ClearCaptured();
        JavaResult r = Tool(c.method, c.args);
        EXPECT_TRUE(r.ok) << r.error;
        // The link is the last argument of both methods.
        const std::string& url = c.args.back().str;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        EXPECT_EQ(Log::ErrorLines().size(), c.opens ? 0u : 1u) << url;
    }
}

TEST_F(DesktopPluginsTest, SavesTheAppIdAndNotesTheUpdateDialog) {
    EXPECT_TRUE(Tool("SaveAppID", {"tt-123"}).ok);
    EXPECT_EQ(FileText("app_id"), "tt-123\n");
    EXPECT_TRUE(Tool("showUpdataDialog", {"/data", "https://x/a.apk", "新版本", "desc", true}).ok);
    // back() on an empty vector is undefined, so an empty log has to stop the test here.
    ASSERT_FALSE(Log::DebugLines().empty());
    EXPECT_EQ(Log::DebugLines().back(), "showUpdataDialog: 新版本 (https://x/a.apk, forced)");
}

// Argument count and type are both checked: JumpWebURL fails with no argument and with a number,
// and the string "true" does not pass for the bool of showUpdataDialog.
TEST_F(DesktopPluginsTest, WrongArgumentsAndUnknownMethodsFail) {
    EXPECT_FALSE(Tool("JumpWebURL", {}).ok);
    EXPECT_FALSE(Tool("JumpWebURL", {1}).ok);
    EXPECT_FALSE(Tool("showUpdataDialog", {"a", "b", "c", "d", "true"}).ok);
    EXPECT_FALSE(Tool("getDeviceId").ok);  // the Java method is getDeviceID
    EXPECT_EQ(Tool("nope").error, "java.lang.NoSuchMethodError: tovani.gameplugin.SystemTool.nope");
    EXPECT_TRUE(opened.empty());
}

// Each good call adds one JSON line. The line break in the last value is escaped, which keeps the
// event on one line, and the call with two arguments fails and writes nothing.
TEST_F(DesktopPluginsTest, TheActivityAppendsEventsToTheEventsFile) {
    JavaObject activity = host.CurrentActivity();
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(host.Call(activity, "trackEvent", {"page_view_home", "", ""}).ok);
    EXPECT_TRUE(host.Call(activity, "trackEvent", {"名字", "k", "v\n"}).ok);
    EXPECT_FALSE(host.Call(activity, "trackEvent", {"only", "two"}).ok);
    EXPECT_EQ(FileText("events.jsonl"),
              "{\"event\":\"page_view_home\",\"key\":\"\",\"value\":\"\"}\n"
              "{\"event\":\"名字\",\"key\":\"k\",\"value\":\"v\\n\"}\n");
}
}  // namespace
