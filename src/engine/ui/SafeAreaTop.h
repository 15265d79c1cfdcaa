#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Moves a node anchored to the top of the screen down by the screen's
// safe-area inset (Screen::safeTop: a notch, a status bar; 0 on desktop), so
// a top bar stays clear of what the system draws there. Backdrops keep
// filling the whole screen; only the nodes that carry this move.
class SafeAreaTop : public Cloneable<SafeAreaTop> {
public:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

private:
    bool hasBase_ = false;
    Vec2 base_;  // the anchored position without the inset
    uint64_t generation_ = 0;
};
