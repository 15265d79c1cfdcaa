#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/java/JavaValue.h"
#include "widgets/SingletonBase.h"

// The bridge to the app's own Android plugin classes (version, device id,
// channel, web pages, package download). Without a class handle every
// operation returns its fallback and makes no call. One per app, made by the
// game's services.
class SystemToolPlugin : public SingletonBase<SystemToolPlugin> {
public:
    static constexpr std::string_view kName = "SystemToolPlugin";

    // A handle to a Java class; empty when the class is not there.
    using JavaClass = JavaObject;
    using JavaArg = std::variant<std::string, bool>;

    std::string GetVersionName();
    std::string GetVersionCode();
    std::string GetDeviceId();
    std::string GetMobilePlatform() { return "ANDROID"; }
    std::string GetChannelName();
    // Shows url in the browser. Without the plugin class the desktop opens it
    // with the platform's URL opener; either way only http and https links.
    void OpenUrl(const std::string& url);
    void SaveTTAppID(const std::string& appid);
    void ShowUpdataDialog(const std::string& path, const std::string& url, const std::string& title,
                          const std::string& desc, bool force);
    void downLoadApk(const std::string& path, const std::string& url);

    JavaClass m_systemTool;
    JavaClass m_channelUtils;
    // Opens a checked web link where the plugin class is missing (the
    // platform's opener, handed in by the owner); none opens nothing.
    std::function<void(const std::string& url)> m_openUrl;

protected:
    void Init() override;

private:
    // The only three functions that reach Java, through the engine's bridge
    // (on the desktop its host side answers for the plugin). A call that
    // throws on the Java side writes the exception to the error log.
    static JavaClass FindJavaClass(const char* className);
    static std::string CallStaticString(const JavaClass& cls, const char* method);
    static void CallStaticVoid(const JavaClass& cls, const char* method, std::initializer_list<JavaArg> args);
};
