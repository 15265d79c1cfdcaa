#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Button;

// The back key closes the topmost open panel before anything else hears it.
//
// How to use it: put a BackClosable on a panel's root object (whatever is
// shown and hidden to open and close the panel) and say how it closes:
//
//     auto* back = panelRoot->AddComponent<BackClosable>();
//     back->closeButton = closeBtn;            // a click of the visible close control
//     // or: back->onBack = [this] { OnExitFunc(); };
//
// Neither set: the back key deactivates the object. With a closeButton that
// is hidden (a box that must be answered) the press is kept and nothing closes. While the object is
// active in the hierarchy it is on the stack, the most recently opened on
// top (a message box over the store is closed first). Each frame, before any
// Update, the frame loop hands a back-key press to the top panel (HandleBack)
// and consumes it, so screens that read Input::BackPressed() (the menu's
// double-back quit) see a press only when no panel is open. A panel that
// must not be closed by back (a mandatory update's box) sets `blocks`: the
// press is swallowed and nothing closes.
class BackClosable : public Cloneable<BackClosable> {
public:
    std::function<void()> onBack;
    Ref<Button> closeButton;
    bool blocks = false;

    // Closes the panel as described above.
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void RemapRefs(RefRemap& map) override;
};

namespace BackStack {
// Gives this frame's back press to the topmost open panel; true when one
// took it (the press is then consumed).
bool HandleBack();
// The topmost open panel, or nullptr.
BackClosable* Top();
size_t Count();
}  // namespace BackStack
