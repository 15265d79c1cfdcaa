/*
 * Keeps an on/off value and mirrors it in the graphic's enabled flag before any listener hears of
 * the change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/UiGraphic.h"

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnPointerClick() { SetIsOn(!isOn_); }

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn_);
}
