/*
 * Checks the system tool plugin, the statistics calls and the web link test on a desktop, over the
 * bridge the services set up and over one that knows no classes. Init looks up the two plugin
 * classes on the bridge installed at that time, and what an operation answers later depends on
 * whether its class was found. The installed bridge is shared state, so a test swaps it before
 * making a plugin and takes it out again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"
#include "engine/java/JavaBridge.h"
#include "services/DesktopPlugins.h"
#include "services/StatisticsSdk.h"
#include "services/SystemToolPlugin.h"
#include "services/WebLink.h"
#include "support/ServicesAppFixture.h"

namespace {
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}
}  // namespace

// The app's desktop bridge, with the game's plugin stand-ins its services
// registered.
using DeviceBridgeTest = ServicesAppTest;

// A plugin made afresh over the current bridge (the services make theirs once).
struct FreshPlugin : SystemToolPlugin {
    FreshPlugin() { Init(); }
};

// A bridge with no classes at all: a device without the app's plugin.
struct EmptyBridge : JavaBridge {
    const char* Name() const override { return "jni"; }
    // The null class is what sends the plugin to its fallbacks.
    JavaObject FindClass(std::string_view) override { return nullptr; }
    JavaResult New(const JavaObject&, const JavaArgs&) override { return JavaResult::Error("none"); }
    JavaResult CallStatic(const JavaObject&, std::string_view, const JavaArgs&) override { return JavaResult::Error("none"); }
    JavaResult Call(const JavaObject&, std::string_view, const JavaArgs&) override { return JavaResult::Error("none"); }
    JavaResult GetStatic(const JavaObject&, std::string_view) override { return JavaResult::Error("none"); }
};

TEST_F(DeviceBridgeTest, TheDesktopHostAnswersForThePlugin) {
    SystemToolPlugin& p = services->systemTool();
    // Instance() gives the plugin that the services own, not a second one.
    EXPECT_EQ(&p, SystemToolPlugin::Instance());
    EXPECT_TRUE(p.m_systemTool);
    EXPECT_TRUE(p.m_channelUtils);
    EXPECT_EQ(p.GetVersionName(), WHISKBOT_TEST_VERSION_NAME);
    EXPECT_EQ(p.GetVersionCode(), WHISKBOT_TEST_VERSION_CODE);
    EXPECT_EQ(p.GetDeviceId().size(), 32u);
    EXPECT_EQ(p.GetChannelName(), "desktop");
    EXPECT_EQ(p.GetMobilePlatform(), "ANDROID");
    Log::ClearCaptured();
    FreshPlugin again;
    EXPECT_EQ(Log::DebugLines(), (std::vector<std::string>{"SystemTool create success", "ChannelUtils create success"}));
}

// The fallback differs by operation: fixed values for version and channel, an empty string for the
// device id. The platform name is ANDROID with or without the classes.
TEST_F(DeviceBridgeTest, WithoutThePluginClassesEveryOperationGivesItsFallback) {
    // Has to come before FreshPlugin, whose constructor does the lookup.
    JavaBridge::Install(std::make_unique<EmptyBridge>());
    Log::ClearCaptured();
    FreshPlugin p;
    EXPECT_EQ(Log::DebugLines(), (std::vector<std::string>{"can't create instance of tovani.gameplugin.SystemTool",
                                                            "can't create instance of tovani.gameplugin.ChannelUtils"}));
    EXPECT_FALSE(p.m_systemTool);
    EXPECT_FALSE(p.m_channelUtils);
    EXPECT_EQ(p.GetVersionName(), "1.0.0");
    EXPECT_EQ(p.GetVersionCode(), "1");
    EXPECT_EQ(p.GetDeviceId(), "");
    EXPECT_EQ(p.GetChannelName(), "Android");
    EXPECT_EQ(p.GetMobilePlatform(), "ANDROID");
    p.SaveTTAppID("x");
    p.ShowUpdataDialog("a", "b", "c", "d", true);
    // Calls without a result are skipped silently; the missing classes show only in the two debug
    // lines from Init.
    EXPECT_TRUE(Log::ErrorLines().empty());
    // Without this the empty bridge would stay installed after the test.
    JavaBridge::Install(nullptr);
}

// Five calls, five lines, one from each. The log is not cleared first, so the total also relies on
// a fixture that starts with no error lines.
TEST_F(DeviceBridgeTest, StatisticsSdkIsInertAndSaysSo) {
    StatisticsSdk::Init("0123456789abcdef0123456789abcdef", "Android");
    StatisticsSdk::Register("unknown");
    StatisticsSdk::Login("unknown");
    EXPECT_EQ(StatisticsSdk::GetDeviceId(), "unknown");
    StatisticsSdk::Event("e", "", "");
    EXPECT_EQ(Count(Log::ErrorLines(), "Current platform not implemented！"), 5);
    EXPECT_EQ(Log::ErrorLines().size(), 5u);
}

TEST_F(DeviceBridgeTest, OnlyWebLinksAreOpened) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"http://127.0.0.1:8787/x", true},   {"https://example.org/a?b=c&d=e", true},
        {"HTTPS://Example.org", true},       {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"http://", false},
        {"http:///path", false},             {"http://a b", false},
        {"http://a\nb", false},              {"", false},
        {"market://details?id=x", false},    {"httpx://host", false},
        {" http://host", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebLink::IsWebLink(c.url), c.web) << c.url;

    Log::ClearCaptured();
    services->systemTool().OpenUrl("file:///etc/passwd");
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("not http or https"), std::string::npos);
}
