#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

// Clicks when pressed and released on it while interactable.
class Button : public Cloneable<Button, Selectable> {
public:
    UiEvent<> onClick;
    // Raises the click from code, as a pointer click would (interactable or not).
    void Click() { onClick.Invoke(); }
    void OnPointerClick() override;
};
