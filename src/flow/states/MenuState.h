#pragma once
#include "flow/states/FSMState.h"

// The main menu. A back-key press shows a hint; a second one while the hint
// window (a little over a second) is open quits the app.
class MenuState : public FSMState {
public:
    float quitDelta = 0;
    bool needQuit = false;

    static constexpr float kQuitWindow = 1.0f;

    void Awake() override;
    void Update() override;
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;

private:
    // The menu is one layer over a quiet field: only the starting rope, the
    // one the character stands on, shows under it.
    void ShowUpperRopes(bool show);
    bool ropesHidden = false;
};
