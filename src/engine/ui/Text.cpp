/*
 * Draws and measures a text through the graphics device, with font settings and the cache left to
 * TextRaster. Drawing and measuring pass the same font, size and wrap settings, so they should be
 * changed together.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/render/gfx/TextRaster.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void Text::SetDefaultFontPath(const std::string& path) { TextRaster::SetDefaultFontPath(path); }
std::string Text::DefaultFontPath() { return TextRaster::DefaultFontPath(); }
void Text::SetCacheEnabled(bool on) { TextRaster::SetCacheEnabled(on); }
bool Text::cacheEnabled() { return TextRaster::cacheEnabled(); }
long Text::rasterCount() { return TextRaster::rasterCount(); }

void Text::DrawUi(GfxDevice& dev, const Affine2& toScreen, const Rect& r, float alpha) {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    // The shadow goes first to lie under the text, and fades with it: a shadow alpha of 0.5 on
    // text at 0.5 gives 0.25.
    if (shadowColor.a > 0) {
        Color s = shadowColor;
        s.a *= c.a;
        dev.DrawText(this, text, fontPath, fontSize, alignment, wrap, r.size(),
                     toScreen * Affine2::Translate(r.min() + shadowOffset), s);
    }
    dev.DrawText(this, text, fontPath, fontSize, alignment, wrap, r.size(), toScreen * Affine2::Translate(r.min()), c);
}

Vec2 Text::preferredSize() const {
    GfxDevice* dev = GfxDevice::Last();
    if (!dev) return {0, 0};
    float width = 0;
    if (auto* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr) width = rt->rect().width;
    // Wrapping needs a positive width; without a RectTransform the width is 0 and the text is
    // measured unwrapped.
    return dev->MeasureText(text, fontPath, fontSize, wrap && width > 0, width);
}
