#include "engine/ui/GUI.h"

#include <cstdint>

#include "engine/core/Screen.h"
#include "engine/render/gfx/GfxDevice.h"

namespace {
int64_t g_frame = -1;
uintptr_t g_call = 0;

// Logical top-left rect -> map of the unit square in bottom-left screen space.
Affine2 UnitQuad(const Rect& r) {
    return Affine2::Translate({r.x, Screen::height() - r.y - r.height}) * Affine2::Scale({r.width, r.height});
}
}  // namespace

namespace GUI {
bool drawing() { return GfxDevice::Current() != nullptr; }

void Label(const Rect& r, const std::string& text, const GUIStyle& style) {
    GfxDevice* dev = GfxDevice::Current();
    if (!dev) return;
    if (dev->framesDrawn() != g_frame) {
        g_frame = dev->framesDrawn();
        g_call = 0;
    }
    // Immediate labels have no object: the n-th label of a frame keeps the
    // n-th cache slot, so an unchanged overlay is not re-rasterised.
    const void* key = reinterpret_cast<const void*>(uintptr_t(0x10) + (++g_call));
    dev->DrawText(key, text, {}, style.fontSize, style.alignment, true, r.size(),
                  Affine2::Translate({r.x, Screen::height() - r.y - r.height}), style.textColor);
}

void DrawRect(const Rect& r, Color c) {
    if (GfxDevice* dev = GfxDevice::Current()) dev->FillRect(UnitQuad(r), c);
}
}  // namespace GUI
