#pragma once
// Small lookups on the play field shared by the player, the enemies and the
// self-playing driver.
#include "field/Line.h"
#include "field/LineGroup.h"
#include "flow/GameControll.h"

namespace field {

// The floor's left (or only) line, or nullptr when it was never built or has
// removed itself.
inline Line* FloorLine(GameControll& c, int id) {
    if (!c.lineGroupCtr) return nullptr;
    auto it = c.lineGroupCtr->lineDic.find(id);
    if (it == c.lineGroupCtr->lineDic.end()) return nullptr;
    return it->second.get();
}

}  // namespace field
