#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

// An on/off switch. A click flips it; the change event gets the new value.
// graphic (the check mark) is shown while on.
class Toggle : public Cloneable<Toggle, Selectable> {
public:
    UiEvent<bool> onValueChanged;
    UiGraphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    // Sets the value and raises onValueChanged if it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick() override;
    void OnEnable() override { ShowGraphic(); }
    void RemapRefs(RefRemap& map) override {
        Selectable::RemapRefs(map);
        map(graphic);
    }

private:
    void ShowGraphic();
    bool isOn_ = true;
};
