#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// The enemies' frames, read from "Sprites/Enemy/<Kind>/<Set>" (drawn by the
// asset generator; an artist's files in assets/ take their place). The art
// faces left and is centred on the enemy's collider.
struct EnemyFrames {
    std::vector<SpritePtr> idle, move;
    std::vector<SpritePtr> wait;   // the follower's crouch ("Wait")
    SpritePtr jump, down;          // the follower's leap and landing ("Jump", "Down")
    std::vector<SpritePtr> extra;  // the rusher's wind-up ("Wind"), the bottom enemy's flames ("Flame")
};

// kind: "Standup", "Partrol", "BigStandUp", "RushOut", "FlyPartrol",
// "Follow", "Ghost", "BottomKill", "TopKill". A missing set is logged and
// comes back empty.
EnemyFrames LoadEnemyFrames(const std::string& kind);
