#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"

// The enemies' frames. Pictures under "Sprites/Enemy/<Kind>/<Set>" in the
// assets win; until an artist provides them each set is painted here in
// flat shapes, so every kind reads at a glance: the art faces left.
struct EnemyFrames {
    std::vector<SpritePtr> idle, move;
    std::vector<SpritePtr> wait;  // the follower's crouch
    SpritePtr jump, down;         // the follower's leap and landing
    std::vector<SpritePtr> extra;  // the rusher's wind-up, the bottom enemy's flames
};

// kind: "Standup", "Partrol", "BigStandUp", "RushOut", "FlyPartrol",
// "Follow", "Ghost", "BottomKill", "TopKill".
EnemyFrames LoadEnemyFrames(const std::string& kind);
