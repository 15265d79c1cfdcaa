#pragma once
#include "flow/FSMState.h"

// The playing screen. Its per-frame step also drives, in every screen, the
// colour cycling and the feature panels' per-frame updates.
class PlayingState : public FSMState {
public:
    void Awake() override;
    void Update() override;
    void DoBeforeEntering() override;
    void OnApplicationPause(bool paused) override;

    // Whether going to the background now pauses the game by itself.
    bool ShouldPauseOnBackground() const;
};
