#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Tuning values that the scene provides to the code, with their defaults.
// A deployment overrides any of them from the --config file:
//   { "sceneValues": { "lineGridDelta": 6, "cameraPosModfy": 0.5 } }
struct SceneValues {
    // Vertical distance between two floors, world units.
    int lineGridDelta = 6;
    // Camera height offset used when no screen-ratio row matches.
    float cameraPosModfy = 0;
    // Camera height before the resolution fit moves it.
    float cameraStartY = 0;
    // Height of the starting floor the player stands on.
    float startLineY = -9;

    // The player's jump: body gravity scale 5 (the game-over flow also
    // leaves it at 5), so a full pull of 1400 (v = 28 u/s) rises ~8 units,
    // one floor with room; the 1.3x overcharge rises ~13.5, two floors.
    float maxNormalPower = 1400;
    float maxPower = 1820;
    float jumpSensitiviy = 4;  // force per pixel: a full pull is a 350 px drag
    float playerGravityScale = 5;
    // The body: a 0.8 x 1.0 box whose bottom is at the feet of the 2.56-unit
    // look, 0.92 below its centre.
    float playerWidth = 0.8f;
    float playerHalfHeight = 0.5f;
    float playerFeet = 0.92f;
    // Seconds per frame of the jump frames and of the idle loops.
    float aniDeltaTime = 0.08f;
    float idleDeltaTime = 0.15f;

    // Rising speed of the bottom enemy: from 10 below, it reaches a lingering
    // player in about five seconds, time enough to notice it and jump.
    float bottomKillSpeed = 1.8f;
    // The top enemy falls a little faster than the player to feel like a drop.
    float topKillGravity = 1.2f;
    // Drifting speed of the wisp, the kind no spawner sets a speed for.
    float ghostSpeed = 0.8f;

    // The values in use: defaults with the config's overrides applied.
    static const SceneValues& Get();
    // Applies the "sceneValues" object of config; unknown names, values of the
    // wrong type and values outside their range are reported in errors and
    // the defaults kept.
    static SceneValues FromConfig(const nlohmann::json& config, std::vector<std::string>* errors = nullptr);
    static void Set(const SceneValues& v);
    // Every value by name, for the README and the state dump.
    nlohmann::json ToJson() const;
    // Every value's valid range by name: [min, max], both included.
    static nlohmann::json Ranges();
};
