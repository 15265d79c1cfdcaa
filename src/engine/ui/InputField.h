#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include "engine/ui/Text.h"

// Desktop text entry: a click focuses it, typed text appends, Backspace
// deletes, Enter (or a click elsewhere) ends the edit.
class InputField : public Cloneable<InputField, Selectable> {
public:
    enum class ContentType { Standard, IntegerNumber };
    Text* textComponent = nullptr;  // shows the text
    Text* placeholder = nullptr;    // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: none
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick() override;
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }
    void RemapRefs(RefRemap& map) override {
        Selectable::RemapRefs(map);
        map(textComponent);
        map(placeholder);
    }

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
};
