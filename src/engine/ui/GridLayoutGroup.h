#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// While enabled, places the active children of its object on a grid in
// child order, from the top-left corner: left to right, then down.
class GridLayoutGroup : public Cloneable<GridLayoutGroup> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit the rect's width
    float paddingLeft = 0, paddingTop = 0;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    // Lays the children out now.
    void Apply();
};
