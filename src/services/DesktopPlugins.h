#pragma once
#include <functional>
#include <string>

class HostBridge;
class JavaBridge;

// The desktop's stand-ins for the game's Java plugins, answered natively by
// the host bridge:
//   SystemTool    getVersionName, getVersionCode (the build's),
//                 getDeviceID (random, made once, kept in the data folder),
//                 JumpWebURL and downLoadApk (http/https links open in the browser),
//                 SaveAppID (kept in the data folder), showUpdataDialog (a log line)
//   ChannelUtils  GetChannel: "desktop"
//   the activity  trackEvent(name, key, value): one JSON line in events.jsonl
namespace DesktopPlugins {
// What the stand-ins reach of the app they serve, kept by them until the
// next registration: its data folder ("" keeps nothing on disk) and the
// platform's URL opener (none opens nothing).
struct AppSide {
    std::string dataDir;
    std::function<void(const std::string& url)> openUrl;
};
void Register(HostBridge& host, AppSide app = {});
// Names the game's activity class on the bridge, and on the host bridge
// registers the stand-ins.
void Use(JavaBridge& bridge, AppSide app = {});
// The data folder's file holding a value the plugins keep; empty without a data folder.
std::string DataFile(const std::string& dataDir, const char* name);
}  // namespace DesktopPlugins
