/*
 * Passes the game's requests to static methods of two Java classes. Init looks up both handles,
 * and each operation then tests the handle it needs and either calls Java through the private
 * helpers or takes its fallback. Before Init the handles are empty, so the fallbacks apply.
 */
#include "services/SystemToolPlugin.h"

#include "engine/core/Log.h"
#include "engine/java/JavaBridge.h"
#include "services/JavaPlugins.h"
#include "services/WebLink.h"

SystemToolPlugin::JavaClass SystemToolPlugin::FindJavaClass(const char* className) {
    return JavaBridge::Current().FindClass(className);
}

// A failed call is logged and whatever text the result holds is returned. The callers' fallback
// values such as "1.0.0" stand in only for a missing class, not for a failed call.
std::string SystemToolPlugin::CallStaticString(const JavaClass& cls, const char* method) {
    JavaResult r = JavaBridge::Current().CallStatic(cls, method, {});
    if (!r.ok) Log::Error(r.error);
    return r.value.str;
}

// A bool stays a bool for Java, as with force in ShowUpdataDialog; anything else is read as a
// string. A third type in JavaArg would need its own case here, or std::get would throw.
void SystemToolPlugin::CallStaticVoid(const JavaClass& cls, const char* method, std::initializer_list<JavaArg> args) {
    JavaArgs values;
    for (const JavaArg& a : args)
        values.push_back(std::holds_alternative<bool>(a) ? JavaValue(std::get<bool>(a)) : JavaValue(std::get<std::string>(a)));
    JavaResult r = JavaBridge::Current().CallStatic(cls, method, values);
    if (!r.ok) Log::Error(r.error);
}

// The lookups are independent: with only one class present, its operations still reach Java while
// the others fall back.
void SystemToolPlugin::Init() {
    m_systemTool = FindJavaClass(JavaPlugins::kSystemTool);
    Log::Debug(m_systemTool ? "SystemTool create success" : "can't create instance of tovani.gameplugin.SystemTool");
    m_channelUtils = FindJavaClass(JavaPlugins::kChannelUtils);
    Log::Debug(m_channelUtils ? "ChannelUtils create success"
                              : "can't create instance of tovani.gameplugin.ChannelUtils");
}

std::string SystemToolPlugin::GetVersionName() {
    return m_systemTool ? CallStaticString(m_systemTool, "getVersionName") : "1.0.0";
}

std::string SystemToolPlugin::GetVersionCode() {
    return m_systemTool ? CallStaticString(m_systemTool, "getVersionCode") : "1";
}

std::string SystemToolPlugin::GetDeviceId() {
    return m_systemTool ? CallStaticString(m_systemTool, "getDeviceID") : "";
}

// Depends on m_channelUtils, unlike the other getters, which test m_systemTool.
std::string SystemToolPlugin::GetChannelName() {
    return m_channelUtils ? CallStaticString(m_channelUtils, "GetChannel") : "Android";
}

void SystemToolPlugin::OpenUrl(const std::string& url) {
    // Checked ahead of both routes, so neither the plugin nor m_openUrl receives a refused link.
    if (!WebLink::IsWebLink(url)) {
        WebLink::LogRefused(url);
        return;
    }
    if (m_systemTool)
        CallStaticVoid(m_systemTool, "JumpWebURL", {url});
    else if (m_openUrl)
        m_openUrl(url);
}

void SystemToolPlugin::SaveTTAppID(const std::string& appid) {
    if (m_systemTool) CallStaticVoid(m_systemTool, "SaveAppID", {appid});
}

void SystemToolPlugin::ShowUpdataDialog(const std::string& path, const std::string& url, const std::string& title,
                                        const std::string& desc, bool force) {
    if (m_systemTool) CallStaticVoid(m_systemTool, "showUpdataDialog", {path, url, title, desc, force});
}

// Without the plugin nothing is downloaded; the debug line is the only trace.
void SystemToolPlugin::downLoadApk(const std::string& path, const std::string& url) {
    if (m_systemTool)
        CallStaticVoid(m_systemTool, "downLoadApk", {path, url});
    else
        Log::Debug("no plugin to download the package from " + url);
}
