#pragma once
#include "engine/core/Math.h"
#include "flow/states/FSMState.h"

// The game-over screen: uses a revive card at once when one is held,
// otherwise offers a gold revive or shows the results.
class OverState : public FSMState {
public:
    // The counter during play: opaque, so the field passing under it never
    // shows through.
    Color deadTxtColor{1, 1, 1, 1};

    void Awake() override;
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void CheckAds();

private:
    void ShowRunBar(bool show);
};
