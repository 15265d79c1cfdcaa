/*
 * Tints a graphic by state each late update, with disabled winning over pressed.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/UiGraphic.h"

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

void Selectable::LateUpdate() {
    // Without an explicit target, the graphic on the same object is used.
    UiGraphic* g = targetGraphic ? targetGraphic : gameObject()->GetComponent<UiGraphic>();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}
