#pragma once
#include <string>

#include "engine/render/gfx/TextRaster.h"
#include "engine/ui/UiGraphic.h"


// A text label in its RectTransform, drawn with the CJK-capable TrueType font.
// Lines break at "\n" and, with wrap on, at the rect's width. The rasterised
// text is cached while text, size, alignment and width stay the same; colour
// changes never re-rasterise.
class Text : public Cloneable<Text, UiGraphic> {
public:
    std::string text;
    int fontSize = 40;  // logical pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    std::string fontPath;  // empty: the default font
    // A copy drawn first, offset in node pixels, so light text stays legible
    // over light art; alpha 0 draws none. It reuses the label's raster.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{3, -4};

    Text() { raycastTarget = false; }
    void DrawUi(GfxDevice&, const Affine2& toScreen, const Rect& rect, float alpha) override;

    // Size of the rendered text in logical pixels (0 x 0 without a font).
    Vec2 preferredSize() const;

    // The default font file; empty asks WHISKBOT_FONT, then fontconfig, then
    // the usual install paths.
    static void SetDefaultFontPath(const std::string& path);
    static std::string DefaultFontPath();
    // Switches the label cache (benchmarks measure the cost it saves).
    static void SetCacheEnabled(bool on);
    static bool cacheEnabled();
    // Rasterisations since start (tests check the cache with it).
    static long rasterCount();
};
