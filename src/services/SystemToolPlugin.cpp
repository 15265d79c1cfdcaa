#include "services/SystemToolPlugin.h"

#include "engine/core/Log.h"
#include "services/WebLink.h"

SystemToolPlugin::JavaClass SystemToolPlugin::FindJavaClass(const char*) { return nullptr; }

std::string SystemToolPlugin::CallStaticString(const JavaClass&, const char*) { return {}; }

void SystemToolPlugin::CallStaticVoid(const JavaClass&, const char*, std::initializer_list<JavaArg>) {}

void SystemToolPlugin::Init() {
    m_systemTool = FindJavaClass("tovani.gameplugin.SystemTool");
    Log::Debug(m_systemTool ? "SystemTool create success" : "can't create instance of tovani.gameplugin.SystemTool");
    m_channelUtils = FindJavaClass("tovani.gameplugin.ChannelUtils");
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

std::string SystemToolPlugin::GetChannelName() {
    return m_channelUtils ? CallStaticString(m_channelUtils, "GetChannel") : "Android";
}

void SystemToolPlugin::OpenUrl(const std::string& url) {
    if (!WebLink::IsWebLink(url)) {
        WebLink::LogRefused(url);
        return;
    }
    if (m_systemTool)
        CallStaticVoid(m_systemTool, "JumpWebURL", {url});
    else
        WebLink::Open(url);
}

void SystemToolPlugin::SaveTTAppID(const std::string& appid) {
    if (m_systemTool) CallStaticVoid(m_systemTool, "SaveAppID", {appid});
}

void SystemToolPlugin::ShowUpdataDialog(const std::string& path, const std::string& url, const std::string& title,
                                        const std::string& desc, bool force) {
    if (m_systemTool) CallStaticVoid(m_systemTool, "showUpdataDialog", {path, url, title, desc, force});
}

void SystemToolPlugin::downLoadApk(const std::string& path, const std::string& url) {
    if (m_systemTool)
        CallStaticVoid(m_systemTool, "downLoadApk", {path, url});
    else
        Log::Debug("no plugin to download the package from " + url);
}
