#pragma once
#include <string>

#include "engine/core/Component.h"

// Sets the game's target frame rate and, when asked, measures and shows the
// rate in real time (unaffected by the time scale). Screens other than play
// (and play while time stands still) move only gently: they run at the
// ambient rate until touched.
class FPSController : public Component {
public:
    static constexpr int kTargetFps = 60;
    static constexpr int kAmbientFps = 30;
    // The ambient rate for this moment: 0 while the run is played.
    static int AmbientRate();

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
