/*
 * Keeps one shared set of tuning values and converts it to and from JSON through a single table of
 * names, member pointers and ranges. FromConfig builds a separate set from the defaults and leaves
 * the shared one alone; the result takes effect only when passed to Set. Get then hands out the
 * shared set by reference.
 */
#include "scene/SceneValues.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <variant>

namespace {
SceneValues g_values;

using Field = std::variant<int SceneValues::*, float SceneValues::*>;
// Ties a JSON name to a member. The variant remembers whether that member is int or float, and
// std::visit gets the type back. A new member without a row in the table can be neither overridden
// nor dumped.
struct Named {
    const char* name;
    Field field;
    // The valid range, both ends included. Outside it the physics asserts,
    // positions turn to NaN, a run crawls or the game stalls.
    double min, max;
};
// Every overridable value; ToJson, FromConfig and the README's table read this.
const Named kFields[] = {
    {"lineGridDelta", &SceneValues::lineGridDelta, 2, 20},
    {"cameraPosModfy", &SceneValues::cameraPosModfy, -20, 20},
    {"cameraStartY", &SceneValues::cameraStartY, -50, 50},
    {"startLineY", &SceneValues::startLineY, -50, 50},
    {"maxNormalPower", &SceneValues::maxNormalPower, 1, 10000},
    {"maxPower", &SceneValues::maxPower, 1, 10000},
    {"jumpSensitiviy", &SceneValues::jumpSensitiviy, 0.01, 100},
    {"playerGravityScale", &SceneValues::playerGravityScale, 0.5, 20},
    {"playerWidth", &SceneValues::playerWidth, 0.2, 2},
    {"playerHalfHeight", &SceneValues::playerHalfHeight, 0.2, 2},
    {"playerFeet", &SceneValues::playerFeet, 0, 1.5},
    {"aniDeltaTime", &SceneValues::aniDeltaTime, 0.01, 2},
    {"idleDeltaTime", &SceneValues::idleDeltaTime, 0.01, 2},
    {"bottomKillSpeed", &SceneValues::bottomKillSpeed, 0, 20},
    {"topKillGravity", &SceneValues::topKillGravity, 0, 20},
    {"ghostSpeed", &SceneValues::ghostSpeed, 0, 20},
};

// %g keeps six significant digits, so the float default 0.8f, widened to double, prints as 0.8 and
// not 0.800000011920929.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

const SceneValues& SceneValues::Get() { return g_values; }
// Assigns into the same object, so references obtained earlier from Get stay valid and see the new
// values.
void SceneValues::Set(const SceneValues& v) { g_values = v; }

SceneValues SceneValues::FromConfig(const nlohmann::json& config, std::vector<std::string>* errors) {
    SceneValues v;
    // A missing section is normal and reports nothing. The contains test must come first, because
    // operator[] on a const object requires the key to exist.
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
        // Checked as a double before it becomes the field, so a value too big
        // for an int is out of range rather than undefined.
        const double value = it->get<double>();
        // The finite test is needed for NaN, which compares false against both bounds and would
        // otherwise pass.
        if (!std::isfinite(value) || value < named->min || value > named->max) {
            if (errors) {
                // This field has not been assigned, so v still holds its default for the message:
                // a lineGridDelta of 50 reports "50 is outside 2 .. 20; the default 6 is used".
                std::visit(
                    [&](auto member) {
                        errors->push_back("sceneValues: " + it.key() + " " + Number(value) + " is outside " +
                                          Number(named->min) + " .. " + Number(named->max) + "; the default " +
                                          Number(double(v.*member)) + " is used");
                    },
                    named->field);
            }
            continue;
        }
        // The member access yields a reference type, which is stripped to get the type to convert
        // to. An int field drops the fraction: 6.7 becomes 6.
        std::visit([&](auto member) { v.*member = std::remove_reference_t<decltype(v.*member)>(value); },
                   named->field);
    }
    return v;
}

nlohmann::json SceneValues::Ranges() {
    nlohmann::json j = nlohmann::json::object();
    // Two plain numbers in braces become a JSON array; only pairs led by a string would make an
    // object.
    for (const Named& n : kFields) j[n.name] = {n.min, n.max};
    return j;
}

nlohmann::json SceneValues::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    // Visiting keeps the member's own type, so lineGridDelta is written as a JSON integer and the
    // rest as floating-point numbers.
    for (const Named& n : kFields) std::visit([&](auto member) { j[n.name] = this->*member; }, n.field);
    return j;
}
