/*
 * Shifts the node when the screen generation changes, counting from the first position seen so
 * that insets don't add up: base -20 and inset 90 give -110.
 */
#include "engine/ui/SafeAreaTop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeAreaTop::LateUpdate() {
    if (hasBase_ && generation_ == Screen::generation()) return;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    if (!hasBase_) {
        base_ = rt->anchoredPosition();
        hasBase_ = true;
    }
    generation_ = Screen::generation();
    rt->SetAnchoredPosition({base_.x, base_.y - Screen::safeTop()});
}
