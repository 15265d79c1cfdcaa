#pragma once
#include "engine/core/Math.h"
#include "flow/states/FSMState.h"

// The game-over screen: uses a revive card at once when one is held,
// otherwise offers a gold revive or shows the results.
class OverState : public FSMState {
public:
    Color deadTxtColor{1, 1, 1, 0.5f};

    void Awake() override;
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void CheckAds();

private:
    void ShowRunBar(bool show);
};
