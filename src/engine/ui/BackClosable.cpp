#include "engine/ui/BackClosable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"

namespace {
// Refs, so a panel destroyed without being disabled first reads as gone.
std::vector<Ref<BackClosable>>& Stack() {
    static std::vector<Ref<BackClosable>> open;
    return open;
}

void Remove(const BackClosable* b) {
    std::erase_if(Stack(), [b](const Ref<BackClosable>& r) { return r.raw() == b || !r; });
}
}  // namespace

void BackClosable::OnEnable() {
    Remove(this);
    Stack().push_back(this);
}

void BackClosable::OnDisable() { Remove(this); }
void BackClosable::RemapRefs(RefRemap& map) { map(closeButton); }

void BackClosable::Close() {
    if (blocks) return;
    if (onBack) {
        onBack();
    } else if (Button* b = closeButton.get()) {
        // A panel showing no close control (a box that must be answered)
        // keeps the press and stays open.
        if (b->gameObject()->activeInHierarchy()) b->Click();
    } else {
        gameObject()->SetActive(false);
    }
}

namespace BackStack {

BackClosable* Top() {
    auto& s = Stack();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (BackClosable* b = it->get(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

size_t Count() { return Stack().size(); }

bool HandleBack() {
    if (!Input::BackPressed()) return false;
    BackClosable* top = Top();
    if (!top) return false;
    Input::ConsumeBack();
    top->Close();
    return true;
}

}  // namespace BackStack
