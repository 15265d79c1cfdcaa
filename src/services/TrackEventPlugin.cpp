/*
 * Records each event's name, then sends the event to the statistics SDK and after that to the
 * current activity.
 */
#include "services/TrackEventPlugin.h"

#include "engine/core/Log.h"
#include "engine/java/JavaBridge.h"
#include "services/StatisticsSdk.h"

void TrackEventPlugin::TrackEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    if (TrackEventPlugin* live = Instance()) live->Report(eventName, key, value);
}

void TrackEventPlugin::Report(std::string_view eventName, std::string_view key, std::string_view value) {
    // Stored before either delivery, so the name stays listed even when there is no activity or
    // the Java call fails.
    m_eventNames.emplace_back(eventName);
    StatisticsSdk::Event(eventName, key, value);
    JavaBridge& bridge = JavaBridge::Current();
    JavaObject activity = bridge.CurrentActivity();
    if (!activity) return;
    JavaResult r = bridge.Call(activity, "trackEvent", {std::string(eventName), std::string(key), std::string(value)});
    if (!r.ok) Log::Error(r.error);
}

const std::vector<std::string>& TrackEventPlugin::EventNames() {
    // The result is a reference, so the empty list has to be static to outlive the call.
    static const std::vector<std::string> kNone;
    const TrackEventPlugin* live = Existing();
    return live ? live->m_eventNames : kNone;
}
