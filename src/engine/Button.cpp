/*
 * Passes a pointer click on to whatever listens on onClick.
 */
#include "engine/Button.h"

void Button::OnPointerClick() { onClick.Invoke(); }
