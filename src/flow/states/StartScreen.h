#pragma once
#include "flow/states/FSMState.h"

class Button;

// The title screen: a full-screen tap target that opens the menu. Taps in
// the first 0.2 s after it shows are ignored; after the first pass of the
// process it hands over to the menu at once.
class StartScreen : public FSMState {
public:
    Button* enterBtn = nullptr;  // scene
    float deltaTime = 0;
    bool canEnter = false;

    static constexpr float kTapGuard = 0.2f;

    void Awake() override;
    void Update() override;
    void DoBeforeEntering() override;
    void ClickEnter();
};
