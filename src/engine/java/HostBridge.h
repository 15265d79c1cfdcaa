#pragma once
#include <string>

#include "engine/java/JavaBridge.h"

// The desktop's bridge, no JVM: it answers natively for the app's own plugin
// classes and the activity's event report, and knows no other class, so
// callers take their fallbacks.
//   tovani.gameplugin.SystemTool    getVersionName, getVersionCode (the build's),
//                                   getDeviceID (random, made once, kept in the data folder),
//                                   JumpWebURL and downLoadApk (http/https links open in the browser),
//                                   SaveAppID (kept in the data folder), showUpdataDialog (a log line)
//   tovani.gameplugin.ChannelUtils  GetChannel: "desktop"
//   the activity                    trackEvent(name, key, value): one JSON line in events.jsonl
class HostBridge : public JavaBridge {
public:
    const char* Name() const override { return "host"; }
    JavaObject FindClass(std::string_view dottedName) override;
    JavaResult New(const JavaObject& cls, const JavaArgs& args) override;
    JavaResult CallStatic(const JavaObject& cls, std::string_view method, const JavaArgs& args) override;
    JavaResult Call(const JavaObject& obj, std::string_view method, const JavaArgs& args) override;
    JavaResult GetStatic(const JavaObject& cls, std::string_view field) override;

    static constexpr const char* kSystemTool = "tovani.gameplugin.SystemTool";
    static constexpr const char* kChannelUtils = "tovani.gameplugin.ChannelUtils";
    static constexpr const char* kActivityClass = "tovani.whiskbot.WhiskbotActivity$Host";

    // Where trackEvent appends; empty without a data folder.
    static std::string EventFilePath();
    // The data folder's file holding a value the plugin keeps.
    static std::string DataFile(const char* name);

private:
    JavaResult SystemTool(std::string_view method, const JavaArgs& args);
};
