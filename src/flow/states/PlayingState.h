#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "flow/states/FSMState.h"

class SpriteRenderer;
class BlendOverlay;
class GameObject;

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

    // --- Background colour cycling (PlayingStateColour.cpp) ---
    std::vector<SpriteRenderer*> pinkeColorList;  // scene
    std::vector<Color> temp;
    std::vector<SpriteRenderer*> fogColorList;    // scene, paired by index
    std::vector<BlendOverlay*> blendColorList;    // scene, paired by index
    std::vector<Color> colorList;
    int colorIndex = 0;
    GameObject* tempBG = nullptr;
    float changTime = 2;
    Color tran{1, 1, 1, 0};

    void ChangeColor();
    void ChangeSceneBG();

private:
    void FillColorList();
    void ApplyStartColors();
};
