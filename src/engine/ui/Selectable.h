#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include "engine/ui/UiGraphic.h"

// Base of UI controls that take the pointer. The control is the nearest
// Selectable above the topmost raycast target under the pointer; a press and
// release on the same control, while it is interactable, activates it.
class Selectable : public Component {
public:
    bool interactable = true;
    UiGraphic* targetGraphic = nullptr;  // tinted; nullptr: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    // Engine side: the pointer pass.
    virtual void OnPointerDown() {}
    virtual void OnPointerClick() {}
    void SetPressed(bool on) { pressed_ = on; }
    void RemapRefs(RefRemap& map) override { map(targetGraphic); }
    void LateUpdate() override;  // applies the tint

private:
    bool pressed_ = false;
};
