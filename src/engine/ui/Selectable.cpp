/*
 * Decides whether a control reacts and tints its graphic each LateUpdate; the disabled colour wins
 * over the pressed one, even while the pointer is held.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiGraphic.h"

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(gameObject()); }

void Selectable::LateUpdate() {
    UiGraphic* g = targetGraphic ? targetGraphic : gameObject()->GetComponent<UiGraphic>();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}
