#pragma once
#include <string>

// Typed text from the platform (SDL text input) for the focused InputField.
namespace TextEntry {
// Game/engine side.
void Begin();  // a field wants text: the platform starts text input
void End();
bool active();
// Takes what was typed since the last call.
std::string TakeTyped();
int TakeBackspaces();
bool TakeSubmit();
// Platform side.
void FeedText(const std::string& utf8);
void FeedBackspace();
void FeedSubmit();
void Reset();
}  // namespace TextEntry
