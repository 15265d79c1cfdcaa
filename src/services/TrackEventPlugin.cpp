#include "services/TrackEventPlugin.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/core/Log.h"

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

std::string TrackEventPlugin::EventFilePath() {
    App* app = App::Current();
    if (!app || app->dataDir().empty()) return {};
    return (std::filesystem::path(app->dataDir()) / "events.jsonl").string();
}

void TrackEventPlugin::TrackEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    Names().emplace_back(eventName);

    std::string path = EventFilePath();
    if (path.empty()) return;
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["key"] = key;
    line["value"] = value;
    // Replace bad UTF-8 rather than throw: an event must never stop the game.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(path, std::ios::app);
    out << text << '\n';
    if (!out) Log::Error("analytics: cannot append to " + path);
}

const std::vector<std::string>& TrackEventPlugin::EventNames() { return Names(); }
