#include "services/TrackEventPlugin.h"

#include "engine/core/Log.h"
#include "engine/java/JavaBridge.h"
#include "services/DesktopPlugins.h"
#include "services/StatisticsSdk.h"

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

std::string TrackEventPlugin::EventFilePath() { return DesktopPlugins::EventFilePath(); }

void TrackEventPlugin::TrackEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    Names().emplace_back(eventName);
    StatisticsSdk::Event(eventName, key, value);
    JavaBridge& bridge = JavaBridge::Current();
    JavaObject activity = bridge.CurrentActivity();
    if (!activity) return;
    JavaResult r = bridge.Call(activity, "trackEvent", {std::string(eventName), std::string(key), std::string(value)});
    if (!r.ok) Log::Error(r.error);
}

const std::vector<std::string>& TrackEventPlugin::EventNames() { return Names(); }
