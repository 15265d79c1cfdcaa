#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "widgets/SingletonBase.h"

// Reports named analytics events to the usage-statistics SDK (inert: it says
// so in the error log) and to the app's activity. The desktop build has no
// activity: the host bridge appends each event as one JSON line to
// events.jsonl in the data folder. The names are kept for the state dump.
// One per app, made by the game's services.
class TrackEventPlugin : public SingletonBase<TrackEventPlugin> {
public:
    static constexpr std::string_view kName = "TrackEventPlugin";

    // Reports through the live instance (an error line when there is none).
    static void TrackEvent(std::string_view eventName, std::string_view key, std::string_view value);
    void Report(std::string_view eventName, std::string_view key, std::string_view value);
    // Names of every event this instance reported, in order.
    const std::vector<std::string>& eventNames() const { return m_eventNames; }
    // The live instance's names; empty without one.
    static const std::vector<std::string>& EventNames();

private:
    std::vector<std::string> m_eventNames;
};
