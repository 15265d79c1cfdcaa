/*
 * Holds the one bridge of the process and finds the activity through it.
 */
#include "engine/java/JavaBridge.h"

#include "engine/java/HostBridge.h"

namespace {
std::unique_ptr<JavaBridge>& Slot() {
    static std::unique_ptr<JavaBridge> bridge;
    return bridge;
}
}  // namespace

JavaObject JavaBridge::CurrentActivity() {
    if (playerClass_.empty()) return nullptr;
    JavaObject player = FindClass(playerClass_);
    if (!player) return nullptr;
    JavaResult r = GetStatic(player, kActivityField);
    return r.ok ? r.value.obj : nullptr;
}

JavaBridge& JavaBridge::Current() {
    auto& bridge = Slot();
    // Also runs after a null Install. Install destroys the old bridge, so references from here end
    // with it and its player class is not carried over.
    if (!bridge) bridge = std::make_unique<HostBridge>();
    return *bridge;
}

void JavaBridge::Install(std::unique_ptr<JavaBridge> bridge) { Slot() = std::move(bridge); }
