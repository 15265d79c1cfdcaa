// The Android call sequences of the services, call by call, on a real JVM
// over the recording stand-ins of the framework and plugin classes.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/JvmFixture.h"
#include "engine/render/images/ScreenCapture.h"
#include "services/GameServices.h"
#include "services/PackageInstaller.h"
#include "services/SharePlugin.h"
#include "services/SystemToolPlugin.h"
#include "services/TrackEventPlugin.h"

namespace {
using Lines = std::vector<std::string>;

// Each test drives a service and compares Recorded() with the Java calls it expects. Reading also
// empties the record, so a second read with no calls in between gives no lines.
class AndroidCalls : public JvmAppTest {
protected:
    void SetUp() override {
        JvmAppTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be
        // checked here before jni is used.
        if (HasFatalFailure()) return;
        player = jni->FindClass(jni->playerClass());
        services = std::make_unique<GameServices>(app);
        Log::ClearCaptured();
    }
    void TearDown() override {
        // The services were built over app, so they go before the base's own teardown.
        services.reset();
        // The provider is static state, and the one AndroidShare sets captures the fixture, so it
        // must not outlive the test.
        ScreenCapture::SetProvider(nullptr);
        JvmAppTest::TearDown();
    }
    // Sets or clears the player's current activity, which the services look up at the time of a
    // call. The ASSERT returns from this helper only; the calling test goes on after a failure.
    void SetActivity(bool present) { ASSERT_TRUE(jni->CallStatic(player, "setCurrent", {present}).ok); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(0.1);
    }

    JavaObject player;
    std::unique_ptr<GameServices> services;
};

TEST_F(AndroidCalls, TrackEventCallsTheActivityWithAllThreeStrings) {
    TrackEventPlugin::TrackEvent("button_click_gamestart", "", "");
    TrackEventPlugin::TrackEvent("button_click_buy400", "价格", "400");
    EXPECT_EQ(Recorded(), (Lines{R"(Activity.trackEvent("button_click_gamestart", "", ""))",
                                 R"(Activity.trackEvent("button_click_buy400", "价格", "400"))"}));
}

// TrackEvent has two separate steps: the statistics event, which adds to EventNames() and logs its
// own line, and the call on the activity. With no activity the second is passed over without an
// error of its own.
TEST_F(AndroidCalls, TrackEventWithoutAnActivitySkipsTheCallButNotTheSdk) {
    SetActivity(false);
    size_t before = TrackEventPlugin::EventNames().size();
    TrackEventPlugin::TrackEvent("page_view_home", "", "");
    SetActivity(true);
    EXPECT_EQ(Recorded(), Lines{});
    EXPECT_EQ(TrackEventPlugin::EventNames().size(), before + 1);
    EXPECT_EQ(Log::ErrorLines(), Lines{"Current platform not implemented！"}) << "the statistics SDK's event step";
}

// The failing call is recorded before it throws, so it shows in both the record and the error log,
// and the exception does not leave TrackEvent.
TEST_F(AndroidCalls, TrackEventFailureGoesToTheErrorLog) {
    FailAt("trackEvent");
    TrackEventPlugin::TrackEvent("page_view_start", "", "");
    EXPECT_EQ(Recorded(), Lines{R"(Activity.trackEvent("page_view_start", "", ""))"});
    // The SDK's event step comes first, then the activity's exception.
    EXPECT_EQ(Log::ErrorLines(), (Lines{"Current platform not implemented！",
                                        "java.lang.IllegalStateException: stand-in trackEvent failed"}));
}

// The order of the flag calls matters: Android's setFlags replaces the whole set while addFlags
// adds to it, so swapped, the 1 would be lost. Data and type go in one call because setData and
// setType each clear the other.
TEST_F(AndroidCalls, InstallApkStartsThePackageInstallerThroughTheFileProvider) {
    PackageInstaller::InstallAPK("/data/user/0/tovani.whiskbot/files/update.apk");
    EXPECT_EQ(Recorded(),
              (Lines{
                  R"(new android.content.Intent("android.intent.action.VIEW") -> Intent#1)",
                  R"(android.support.v4.content.FileProvider.getUriForFile(Activity, "tovani.whiskbot.fileprovider", File("/data/user/0/tovani.whiskbot/files/update.apk")))",
                  "Intent#1.setFlags(268435456)",
                  "Intent#1.addFlags(1)",
                  R"(Intent#1.setDataAndType(Uri("content://tovani.whiskbot.fileprovider/files/update.apk"), "application/vnd.android.package-archive"))",
                  "Activity.startActivity(Intent#1)",
              }));
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(AndroidCalls, InstallApkStopsAtTheFirstExceptionAndLogsIt) {
    struct Case {
        const char* failing;
        size_t linesBeforeStop;
    };
    // The counts include the call that throws, along the full sequence of six: getUriForFile is
    // the second call, so 2 lines; setDataAndType comes after setFlags and addFlags, so 5.
    const Case cases[] = {{"<init>", 1}, {"getUriForFile", 2}, {"setDataAndType", 5}, {"startActivity", 6}};
    for (const Case& c : cases) {
        Log::ClearCaptured();
        FailAt(c.failing);
        PackageInstaller::InstallAPK("/missing.apk");
        EXPECT_EQ(Recorded().size(), c.linesBeforeStop) << c.failing;
        EXPECT_EQ(Log::ErrorLines(), Lines{"java.lang.IllegalStateException: stand-in " + std::string(c.failing) + " failed"});
    }
}

TEST_F(AndroidCalls, InstallApkWithoutAnActivityLogsTheNullAndStartsNothing) {
    SetActivity(false);
    PackageInstaller::InstallAPK("/data/update.apk");
    SetActivity(true);
    Lines lines = Recorded();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], R"(android.support.v4.content.FileProvider.getUriForFile(null, "tovani.whiskbot.fileprovider", File("/data/update.apk")))");
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("NullPointerException"), std::string::npos);
}

// A share on Android: the picture of the end of the press frame (without the
// close control) goes through Base64, a bitmap and the media store to a send
// chooser; the share ends once focus is back.
class AndroidShare : public AndroidCalls {
protected:
    void SetUp() override {
        AndroidCalls::SetUp();
        button = GameObject::Create("CloseShareBG");
        ScreenCapture::SetProvider([this](Image& out) {
            ++captures;
            buttonShownAtCapture = button->activeSelf();
            out.width = 3;
            out.height = 2;
            // Six RGBA pixels. The second has alpha 128 and the last has 0, so the test can tell
            // whether the alpha is dropped.
            out.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 9, 9, 9, 255, 200, 100, 50, 255, 1, 2, 3, 0};
            return true;
        });
        share = services->MakeSharePlugin();
    }
    GameObject* button = nullptr;
    SharePlugin* share = nullptr;
    int captures = 0;
    bool buttonShownAtCapture = true;
};

// Timeline at 0.1 s a frame: the press hides the button, the first frame takes the picture and
// shows the button again, and three more frames cover the 0.3 s wait, after which all the Java
// calls come out. The share then stays open until the app has gone to the background and come
// back.
TEST_F(AndroidShare, CallsEveryStepInOrderAndWaitsForFocus) {
    share->ShareBtnPress(button);
    EXPECT_TRUE(share->isProcessing);
    EXPECT_FALSE(button->activeSelf());
    Frames(1);  // the picture at the end of the press frame
    EXPECT_EQ(captures, 1);
    EXPECT_FALSE(buttonShownAtCapture);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(Recorded(), Lines{});  // 0.3 s before Android hears of it
    Frames(3);
    Lines lines = Recorded();
    ASSERT_EQ(lines.size(), 12u);
    // The expected bytes come from the same encoder, fed the provider's colours with every alpha
    // at 255. Their length also goes into the expected lines below.
    const std::string png = ScreenCapture::EncodePNG([] {
        Image rgb;
        rgb.width = 3;
        rgb.height = 2;
        rgb.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255, 200, 100, 50, 255, 1, 2, 3, 255};
        return rgb;
    }());
    const std::string n = std::to_string(png.size());
    // Base64 turns each started group of 3 bytes into 4 characters: 100 bytes would give 102 / 3 =
    // 34 groups, so 136 characters.
    EXPECT_EQ(lines[0], "android.util.Base64.decode(String[" + std::to_string((png.size() + 2) / 3 * 4) + "], 0)");
    // Each step feeds a later one: insertImage hands back the content address that Uri.parse turns
    // into the STREAM extra, and the chooser wraps the finished intent.
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
              (Lines{
                  "android.graphics.BitmapFactory.decodeByteArray(byte[" + n + "], 0, " + n + ")",
                  "Activity.getContentResolver()",
                  R"(android.provider.MediaStore$Images$Media.insertImage(ContentResolver, Bitmap()" + n + R"( bytes), "", ""))",
                  R"(android.net.Uri.parse("content://media/external/images/media/1"))",
                  "new android.content.Intent() -> Intent#2",
                  R"(Intent#2.setAction("android.intent.action.SEND"))",
                  R"(Intent#2.setType("image/*"))",
                  R"(Intent#2.putExtra("android.intent.extra.STREAM", Parcelable Uri("content://media/external/images/media/1")))",
                  R"(Intent#2.putExtra("android.intent.extra.TEXT", String ""))",
                  R"(android.content.Intent.createChooser(Intent#2, "Share to") -> Chooser#3)",
                  "Activity.startActivity(Chooser#3)",
              }));
    // The gallery got the picture itself, opaque.
    JavaResult image = jni->CallStatic(calls, "lastImage", {});
    ASSERT_TRUE(image.ok) << image.error;
    EXPECT_EQ(std::string(image.value.bytes.begin(), image.value.bytes.end()), png);

    // Presses while the share sheet is open are dropped, not queued.
    share->ShareBtnPress(button);
    // A press that was accepted would have hidden the button.
    EXPECT_TRUE(button->activeSelf());
    // Two seconds without a focus change: time alone does not end the share.
    Frames(20);
    EXPECT_TRUE(share->isProcessing);
    app.QueueBackground();
    Frames(1);
    app.QueueForeground();
    Frames(1);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(Recorded(), Lines{});
    EXPECT_TRUE(Log::ErrorLines().empty());
}

// insertImage is the fourth call, after decode, decodeByteArray and getContentResolver, so 4
// lines. The error itself ends the share, with no background and foreground events; if
// isProcessing stayed set, later presses would be dropped.
TEST_F(AndroidShare, AFailedStepIsLoggedAndEndsTheShare) {
    FailAt("insertImage");
    share->ShareBtnPress(button);
    Frames(5);
    EXPECT_EQ(Recorded().size(), 4u);
    EXPECT_EQ(Log::ErrorLines(), Lines{"java.lang.IllegalStateException: stand-in insertImage failed"});
    EXPECT_FALSE(share->isProcessing);
}
}  // namespace

namespace {
// Runs Init() at construction, so a test can watch the class lookups through their log lines.
struct FreshPlugin : SystemToolPlugin {
    FreshPlugin() { Init(); }
};

// Ten calls leave eight lines: GetMobilePlatform answers without Java, and the intent: link is
// refused before it gets there. Text outside ASCII passes intact in both directions.
TEST_F(AndroidCalls, PluginOperationsCallTheStaticMethodsWithTheirArgumentsInOrder) {
    Log::ClearCaptured();
    FreshPlugin p;
    EXPECT_EQ(Log::DebugLines(), (Lines{"SystemTool create success", "ChannelUtils create success"}));
    EXPECT_EQ(p.GetVersionName(), "2.3.4");
    EXPECT_EQ(p.GetVersionCode(), "234");
    EXPECT_EQ(p.GetDeviceId(), "设备-42");
    EXPECT_EQ(p.GetChannelName(), "huawei");
    EXPECT_EQ(p.GetMobilePlatform(), "ANDROID");
    p.OpenUrl("https://rank.example/index.html?open_uid=1&app_key=2&env=prod&language=cn");
    p.OpenUrl("intent://not-a-web-link");
    p.SaveTTAppID("tt-9");
    p.ShowUpdataDialog("/data/files", "https://cdn.example/a.apk", "新版本", "修复", true);
    p.downLoadApk("/data/files", "https://cdn.example/a.apk");
    EXPECT_EQ(Recorded(),
              (Lines{
                  "tovani.gameplugin.SystemTool.getVersionName()",
                  "tovani.gameplugin.SystemTool.getVersionCode()",
                  "tovani.gameplugin.SystemTool.getDeviceID()",
                  "tovani.gameplugin.ChannelUtils.GetChannel()",
                  R"(tovani.gameplugin.SystemTool.JumpWebURL("https://rank.example/index.html?open_uid=1&app_key=2&env=prod&language=cn"))",
                  R"(tovani.gameplugin.SystemTool.SaveAppID("tt-9"))",
                  R"(tovani.gameplugin.SystemTool.showUpdataDialog("/data/files", "https://cdn.example/a.apk", "新版本", "修复", true))",
                  R"(tovani.gameplugin.SystemTool.downLoadApk("/data/files", "https://cdn.example/a.apk"))",
              }));
}

// After an exception GetDeviceId gives an empty string and downLoadApk just returns. The plugin
// stays usable: the second call still reaches Java after the first has failed.
TEST_F(AndroidCalls, APluginExceptionGoesToTheErrorLogAndTheCallGivesNothing) {
    FreshPlugin p;
    FailAt("getDeviceID");
    EXPECT_EQ(p.GetDeviceId(), "");
    FailAt("downLoadApk");
    p.downLoadApk("/data", "https://x/a.apk");
    EXPECT_EQ(Log::ErrorLines(), (Lines{"java.lang.IllegalStateException: stand-in getDeviceID failed",
                                        "java.lang.IllegalStateException: stand-in downLoadApk failed"}));
}
}  // namespace
