#pragma once
#include "engine/core/Component.h"

// Keeps a UI node a fixed number of logical pixels above the place on screen
// of a world height: the menu's bottom row stands beside the character on
// its starting rope whatever the screen's shape (a taller or wider screen
// shows more or less of the world below the rope). The node is anchored to
// the bottom of a screen-sized parent.
class WorldHeightAnchor : public Cloneable<WorldHeightAnchor> {
public:
    float worldY = 0;  // the world height followed
    float above = 0;   // logical pixels from it up to the node's anchored position

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};
