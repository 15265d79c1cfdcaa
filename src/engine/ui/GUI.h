#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

// Immediate-mode drawing, valid inside Component::OnGUI. GUI rects use the
// logical screen with the origin at the top-left and y down.
struct GUIStyle {
    int fontSize = 30;
    Color textColor = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

namespace GUI {
void Label(const Rect& r, const std::string& text, const GUIStyle& style = {});
void DrawRect(const Rect& r, Color c);
// Whether a draw target is set (OnGUI runs while drawing only).
bool drawing();
}  // namespace GUI
