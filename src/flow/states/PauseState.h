#pragma once
#include "flow/states/FSMState.h"

// The pause screen: holds the time scale at 0 while shown.
class PauseState : public FSMState {
public:
    void Awake() override;
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
};
