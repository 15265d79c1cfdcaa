/*
 * Buffers typed text, backspaces and a submit flag between the platform's Feed calls and the text
 * field's Take calls. Input is accepted only between Begin and End, and each Take hands over what
 * is pending and clears it.
 */
#include "engine/ui/TextEntry.h"

#include <cstdint>
#include <utility>

namespace {
struct State {
    bool active = false;
    std::string typed;
    int backspaces = 0;
    bool submit = false;
} g;
}  // namespace

namespace TextEntry {
void Begin() { g.active = true; }
void End() {
    g.active = false;
    g.typed.clear();
    g.backspaces = 0;
    g.submit = false;
}
bool active() { return g.active; }
std::string TakeTyped() { return std::exchange(g.typed, {}); }
int TakeBackspaces() { return std::exchange(g.backspaces, 0); }
bool TakeSubmit() { return std::exchange(g.submit, false); }
void FeedText(const std::string& s) {
    if (g.active) g.typed += s;
}
void FeedBackspace() {
    if (!g.active) return;
    // A backspace right after typing removes typed text first.
    if (!g.typed.empty()) {
        // Steps back over UTF-8 continuation bytes to the lead byte, so a three-byte character is
        // erased whole.
        size_t i = g.typed.size() - 1;
        while (i > 0 && (uint8_t(g.typed[i]) & 0xC0) == 0x80) --i;
        g.typed.erase(i);
    } else {
        // Counted only while no typed text is pending, so pending backspaces always precede
        // pending text.
        ++g.backspaces;
    }
}
void FeedSubmit() {
    if (g.active) g.submit = true;
}
void Reset() { g = State{}; }
}  // namespace TextEntry
