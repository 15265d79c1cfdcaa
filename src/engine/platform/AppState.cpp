// What the app reports of itself: the state dump and the answer to a query.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"

nlohmann::json App::StateJson() const {
    nlohmann::json j;
    j["frame"] = frame_;
    j["timeScale"] = Time::timeScale();
    j["now"] = Clock::Now();
    j["errors"] = Log::ErrorLines();
    j["framesPresented"] = platform_ ? platform_->framesPresented() : 0;
    // The hooks write into the same object after the built-in keys, so a filler that sets "frame"
    // replaces the engine's value. fillState goes first, then the named fillers in list order.
    if (fillState) fillState(j);
    for (const auto& [name, fill] : stateFillers_) fill(j);
    return j;
}

void App::SetStateFiller(const std::string& name, std::function<void(nlohmann::json&)> fill) {
    for (auto& entry : stateFillers_)
        if (entry.first == name) {
            // Replacing in place keeps the entry's position, so the order in which StateJson runs
            // the fillers doesn't change.
            entry.second = std::move(fill);
            return;
        }
    stateFillers_.emplace_back(name, std::move(fill));
}

nlohmann::json App::QueryJson(const std::string& path) const {
    nlohmann::json j;
    j["path"] = path;
    GameObject* g = FindScriptPath(path);
    j["found"] = g != nullptr;
    // For an unknown path the answer holds just "path" and "found": false.
    if (!g) return j;
    j["active"] = g->activeInHierarchy();
    if (describe) describe(g, j);
    return j;
}
