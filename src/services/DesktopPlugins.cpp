/*
 * Answers the game's Java plugin calls natively. Use passes a host bridge on to Register, which
 * installs the handlers; those that need the app hold their own copy of the AppSide. A call is
 * then matched by method name and argument shape and goes to a helper, or ends in NoMethod. What
 * must last is written to small files whose paths come from DataFile, and an empty data folder
 * turns that off.
 */
#include "services/DesktopPlugins.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/java/HostBridge.h"
#include "services/JavaPlugins.h"

#ifndef WHISKBOT_VERSION_NAME
// Used only when the build does not define the version itself.
#define WHISKBOT_VERSION_NAME "0.0.0"
#endif
#ifndef WHISKBOT_VERSION_CODE
#define WHISKBOT_VERSION_CODE "0"
#endif

namespace {
// True when every argument is a string (and there are n of them).
bool Strings(const JavaArgs& args, size_t n) {
    if (args.size() != n) return false;
    for (const JavaValue& v : args)
        if (v.kind != JavaValue::Kind::String) return false;
    return true;
}

bool IsWebLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

using DesktopPlugins::AppSide;

void OpenWebLink(const AppSide& app, const char* what, const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Error(std::string(what) + ": refusing a link that is not http or https: " + url);
        return;
    }
    if (app.openUrl) app.openUrl(url);
}

// Reads the first line without its line break, which undoes the '\n' WriteFile adds. A file that
// is missing or empty gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text << '\n';
    return static_cast<bool>(out);
}

std::string NewDeviceId() {
    std::random_device rd;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id(32, '0');
    // Draws one hex digit per character, so 11 becomes 'b'; the id is 32 digits long, the length
    // DeviceId checks for.
    for (char& c : id) c = "0123456789abcdef"[hex(rd)];
    return id;
}

std::string DeviceId(const AppSide& app) {
    static std::string cached;
    std::string path = DesktopPlugins::DataFile(app.dataDir, "device_id");
    if (path.empty()) {
        // With no data folder the id lives in the static, so it stays the same until the process
        // ends.
        if (cached.empty()) cached = NewDeviceId();
        return cached;
    }
    std::string id = ReadFile(path);
    // The length is the only test of a stored id: a missing file reads as 0 characters and a cut
    // one as fewer than 32, and both lead to a new id.
    if (id.size() == 32) return id;
    id = NewDeviceId();
    if (!WriteFile(path, id)) Log::Error("device id: cannot write " + path);
    return id;
}

// Reads args[0] to args[2] unchecked; the activity handler in Register makes sure of three strings
// first.
void AppendEvent(const AppSide& app, const JavaArgs& args) {
    std::string path = DesktopPlugins::DataFile(app.dataDir, "events.jsonl");
    if (path.empty()) return;
    nlohmann::ordered_json line;
    line["event"] = args[0].str;
    line["key"] = args[1].str;
    line["value"] = args[2].str;
    // Replace bad UTF-8 rather than throw: an event must never stop the game.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Append mode keeps the earlier events and adds this one as a line of its own.
    std::ofstream out(path, std::ios::app);
    out << text << '\n';
    if (!out) Log::Error("analytics: cannot append to " + path);
}

// A known name with the wrong number or kind of arguments matches no branch and is answered like
// an unknown method.
JavaResult SystemTool(const AppSide& app, std::string_view method, const JavaArgs& args) {
    if (method == "getVersionName" && args.empty()) return JavaResult::Value(WHISKBOT_VERSION_NAME);
    if (method == "getVersionCode" && args.empty()) return JavaResult::Value(WHISKBOT_VERSION_CODE);
    if (method == "getDeviceID" && args.empty()) return JavaResult::Value(DeviceId(app));
    if (method == "JumpWebURL" && Strings(args, 1)) {
        // A refused link is only logged; the Java side still gets an ordinary empty result.
        OpenWebLink(app, "JumpWebURL", args[0].str);
        return JavaResult::Value({});
    }
    if (method == "downLoadApk" && Strings(args, 2)) {
        // No package installer here: the download page opens in the browser.
        OpenWebLink(app, "downLoadApk", args[1].str);
        return JavaResult::Value({});
    }
    if (method == "SaveAppID" && Strings(args, 1)) {
        std::string path = DesktopPlugins::DataFile(app.dataDir, "app_id");
        if (!path.empty() && !WriteFile(path, args[0].str)) Log::Error("SaveAppID: cannot write " + path);
        return JavaResult::Value({});
    }
    // The size test has to come first, as args[4] and the range of four below exist only with five
    // arguments. For "a", "b", "c", "d" and true the log reads "showUpdataDialog: c (b, forced)".
    if (method == "showUpdataDialog" && args.size() == 5 && args[4].kind == JavaValue::Kind::Bool &&
        Strings(JavaArgs(args.begin(), args.begin() + 4), 4)) {
        Log::Debug("showUpdataDialog: " + args[2].str + " (" + args[1].str + (args[4].b ? ", forced)" : ")"));
        return JavaResult::Value({});
    }
    return HostBridge::NoMethod(JavaPlugins::kSystemTool, method);
}

JavaResult ChannelUtils(std::string_view method, const JavaArgs& args) {
    if (method == "GetChannel" && args.empty()) return JavaResult::Value("desktop");
    return HostBridge::NoMethod(JavaPlugins::kChannelUtils, method);
}
}  // namespace

namespace DesktopPlugins {
std::string DataFile(const std::string& dataDir, const char* name) {
    if (dataDir.empty()) return {};
    return (std::filesystem::path(dataDir) / name).string();
}

void Register(HostBridge& host, AppSide app) {
    host.SetPlayerClass(JavaPlugins::kActivity);
    // The handler captures app by value because it runs long after this function has returned.
    host.AddClass(JavaPlugins::kSystemTool,
                  [app](std::string_view method, const JavaArgs& args) { return SystemTool(app, method, args); });
    host.AddClass(JavaPlugins::kChannelUtils, ChannelUtils);
    host.SetActivity([app](std::string_view method, const JavaArgs& args) {
        if (method == "trackEvent" && Strings(args, 3)) {
            AppendEvent(app, args);
            return JavaResult::Value({});
        }
        return HostBridge::NoMethod(JavaPlugins::kActivity + std::string("$Host"), method);
    });
}

void Use(JavaBridge& bridge, AppSide app) {
    bridge.SetPlayerClass(JavaPlugins::kActivity);
    // On any other bridge the cast gives null: only the activity class is named, and app goes
    // unused.
    if (auto* host = dynamic_cast<HostBridge*>(&bridge)) Register(*host, std::move(app));
}
}  // namespace DesktopPlugins
