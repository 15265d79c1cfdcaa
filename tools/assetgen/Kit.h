#pragma once
#include <functional>
#include <string>

#include "Canvas.h"

// The look shared by the UI kit: candy-coloured buttons with a dark outline,
// a lip underneath and a gloss on top; white icons with the same outline.
struct Palette {
    Rgb top, bottom, outline;
};
namespace Pal {
extern const Palette Orange, Green, Blue, Pink, Purple, Grey, Gold, Cream;
}

using GlyphFn = std::function<void(cairo_t*, double cx, double cy, double s)>;

// A rounded body (pill when r >= h/2) filling the canvas minus a margin.
void ButtonBody(Canvas& c, double x, double y, double w, double h, double r, const Palette& p);
// An icon drawn white with an outline and a soft shadow.
void DrawGlyph(Canvas& c, const GlyphFn& g, double cx, double cy, double s, const Rgb& fill = {1, 1, 1},
               const Rgb& outline = {0.2, 0.12, 0.25}, double outlineWidth = 0);
// The whole button image: body plus centred glyph.
void IconButton(const std::string& rel, int w, int h, const Palette& p, const GlyphFn& g, double glyphScale = 0.55);
