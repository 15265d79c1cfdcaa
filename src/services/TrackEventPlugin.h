#pragma once
#include <string>
#include <string_view>
#include <vector>

// Reports named analytics events to the usage-statistics SDK (inert: it says
// so in the error log) and to the app's activity. The desktop build has no
// activity: the host bridge appends each event as one JSON line to
// events.jsonl in the data folder. The names are kept in memory for the state
// dump.
class TrackEventPlugin {
public:
    static void TrackEvent(std::string_view eventName, std::string_view key, std::string_view value);
    // Names of every event reported since the process started, in order.
    static const std::vector<std::string>& EventNames();
    // Where the events of this process are appended; empty without a data folder.
    static std::string EventFilePath();
};
