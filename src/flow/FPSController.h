#pragma once
#include <string>

#include "engine/core/Component.h"

// Sets the game's target frame rate and, when asked, measures and shows the
// rate in real time (unaffected by the time scale).
class FPSController : public Component {
public:
    static constexpr int kTargetFps = 60;

    float UpdateInterval = 1;
    bool bShowFPS = false;  // scene

    void Start() override;
    void LateUpdate() override;
    void OnGUI() override;

    // Counts one frame at real time now (seconds since start).
    void CountFrame(double now);
    float fps() const { return _fps; }
    // "FPS:" and the last rate with two decimals.
    std::string Label() const;

private:
    double _lastInterval = 0;
    int _frames = 0;
    float _fps = 0;
};
