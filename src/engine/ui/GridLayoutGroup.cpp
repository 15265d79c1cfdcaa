/*
 * Rewrites anchors, size and position of each active child that has a RectTransform, so values set
 * on them by hand last only until the next Apply.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void GridLayoutGroup::Apply() {
    GameObject* g = gameObject();
    if (!g) return;
    Rect own = NodeRect(g);
    int cols = columns;
    if (cols <= 0) {
        float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it: width 320, cell 100 and spacing 10 give 330 /
        // 110 = 3. The small addend keeps a rounded 2.99999 from becoming 2.
        cols = step > 0 ? std::max(1, int(std::floor((own.width - paddingLeft + spacing.x) / step + 1e-4f))) : 1;
    }
    int i = 0;
    for (size_t k = 0; k < g->childCount(); ++k) {
        GameObject* ch = g->GetChild(k);
        if (!ch->activeSelf() || !ch->IsAlive()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        ++i;
        // Cells hang from the parent's top-left corner.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        float x = paddingLeft + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x;
        float y = -(paddingTop + row * (cellSize.y + spacing.y)) - (1 - rt->pivot.y) * cellSize.y;
        rt->SetAnchoredPosition({x, y});
    }
}
