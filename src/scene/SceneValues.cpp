#include "scene/SceneValues.h"

#include <nlohmann/json.hpp>
#include <variant>

namespace {
SceneValues g_values;

using Field = std::variant<int SceneValues::*, float SceneValues::*>;
struct Named {
    const char* name;
    Field field;
};
// Every overridable value; ToJson and FromConfig both read this table.
const Named kFields[] = {
    {"lineGridDelta", &SceneValues::lineGridDelta},
    {"cameraPosModfy", &SceneValues::cameraPosModfy},
    {"cameraStartY", &SceneValues::cameraStartY},
    {"startLineY", &SceneValues::startLineY},
    {"maxNormalPower", &SceneValues::maxNormalPower},
    {"maxPower", &SceneValues::maxPower},
    {"jumpSensitiviy", &SceneValues::jumpSensitiviy},
    {"playerGravityScale", &SceneValues::playerGravityScale},
    {"playerWidth", &SceneValues::playerWidth},
    {"playerHalfHeight", &SceneValues::playerHalfHeight},
    {"playerFeet", &SceneValues::playerFeet},
    {"aniDeltaTime", &SceneValues::aniDeltaTime},
    {"idleDeltaTime", &SceneValues::idleDeltaTime},
    {"bottomKillSpeed", &SceneValues::bottomKillSpeed},
    {"topKillGravity", &SceneValues::topKillGravity},
    {"ghostSpeed", &SceneValues::ghostSpeed},
};
}  // namespace

const SceneValues& SceneValues::Get() { return g_values; }
void SceneValues::Set(const SceneValues& v) { g_values = v; }

SceneValues SceneValues::FromConfig(const nlohmann::json& config, std::vector<std::string>* errors) {
    SceneValues v;
    if (!config.is_object() || !config.contains("sceneValues")) return v;
    const nlohmann::json& over = config["sceneValues"];
    if (!over.is_object()) {
        if (errors) errors->push_back("sceneValues: not an object");
        return v;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        const Named* named = nullptr;
        for (const Named& n : kFields)
            if (it.key() == n.name) named = &n;
        if (!named) {
            if (errors) errors->push_back("sceneValues: unknown value " + it.key());
            continue;
        }
        if (!it->is_number()) {
            if (errors) errors->push_back("sceneValues: " + it.key() + " is not a number");
            continue;
        }
        std::visit([&](auto member) { v.*member = it->template get<std::remove_reference_t<decltype(v.*member)>>(); },
                   named->field);
    }
    return v;
}

nlohmann::json SceneValues::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (const Named& n : kFields) std::visit([&](auto member) { j[n.name] = this->*member; }, n.field);
    return j;
}
