/*
 * Forwards a pointer click on the button to its onClick event.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick() { onClick.Invoke(); }
