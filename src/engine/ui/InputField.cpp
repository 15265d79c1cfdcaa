/*
 * Edits UTF-8 text in the one field that holds the focus. Activating a field first ends the edit
 * in the previous one; Update then drains TextEntry into a copy of the text and passes it to
 * SetText, which refreshes the visuals before raising the event.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UiEvents.h"

namespace {
InputField* g_focused = nullptr;

void EraseLastChar(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes as a
    // whole: the three bytes of "aé" become "a".
    size_t i = s.size() - 1;
    while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::SetText(const std::string& t) {
    // Unchanged text raises no event, which lets Update call this every frame.
    if (t == text_) {
        Refresh();
        return;
    }
    text_ = t;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (g_focused && g_focused != this) g_focused->DeactivateInputField();
    g_focused = this;
    focused_ = true;
    TextEntry::End();
    TextEntry::Begin();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a handler that deactivates the field again returns at
    // once, and one that focuses another field keeps that focus.
    focused_ = false;
    if (g_focused == this) {
        g_focused = nullptr;
        TextEntry::End();
    }
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick() { ActivateInputField(); }

void InputField::Update() {
    if (!focused_) {
        Refresh();
        return;
    }
    // A press anywhere but on this field ends the edit.
    if (Input::GetMouseButtonDown() && UiEvents::pressed() != this) {
        DeactivateInputField();
        return;
    }
    std::string s = text_;
    for (int n = TextEntry::TakeBackspaces(); n > 0; --n) EraseLastChar(s);
    for (char c : TextEntry::TakeTyped()) {
        // A minus sign is accepted only as the first character, judged after the backspaces have
        // been applied.
        if (contentType == ContentType::IntegerNumber && !std::isdigit(static_cast<unsigned char>(c)) && !(c == '-' && s.empty()))
            continue;
        if (characterLimit > 0 && CharCount(s) >= size_t(characterLimit) && (uint8_t(c) & 0xC0) != 0x80) continue;
        s += c;
    }
    SetText(s);
    if (TextEntry::TakeSubmit()) DeactivateInputField();
}

void InputField::Refresh() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}
