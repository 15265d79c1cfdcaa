/*
 * Paints candy-style buttons from the back layer to the front and saves them as images. IconButton
 * makes the canvas, has ButtonBody lay down shadow, outline, lip, face and gloss, then has
 * DrawGlyph set a symbol on the face. Margin, lip and glyph size scale with the shorter side, so a
 * button keeps its look at different sizes.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>

namespace Pal {
const Palette Orange{Hex(0xFFD54A), Hex(0xFF8A1E), Hex(0x7A3A10)};
const Palette Green{Hex(0x9BEF6B), Hex(0x2DB552), Hex(0x175E2E)};
const Palette Blue{Hex(0x7FDBFF), Hex(0x2F86F0), Hex(0x1B3F86)};
const Palette Pink{Hex(0xFF9EC0), Hex(0xF0507A), Hex(0x86203F)};
const Palette Purple{Hex(0xC9A2FF), Hex(0x7B4CE0), Hex(0x3B2180)};
const Palette Grey{Hex(0xDADDE6), Hex(0x9AA0B0), Hex(0x4E5363)};
const Palette Gold{Hex(0xFFF09A), Hex(0xF5B120), Hex(0x8A5408)};
const Palette Cream{Hex(0xFFFBEF), Hex(0xFFE9C2), Hex(0x8A5A2B)};
}  // namespace Pal

void ButtonBody(Canvas& c, double x, double y, double w, double h, double r, const Palette& p) {
    cairo_t* cr = c.cr();
    const double ow = std::max(4.0, std::min(w, h) * 0.05);
    const double lip = std::min(w, h) * 0.08;
    SoftShadow(c, [&](cairo_t* t) { RoundedRect(t, x, y + lip, w, h - lip, r); }, 0, lip * 0.8, int(lip * 1.6), 0.45);
    // Outline, then the darker lip, then the face.
    RoundedRect(cr, x, y, w, h, r);
    SetColor(cr, p.outline);
    cairo_fill(cr);
    RoundedRect(cr, x + ow, y + ow, w - 2 * ow, h - 2 * ow, r - ow);
    SetColor(cr, p.bottom.Darker(0.22));
    cairo_fill(cr);
    // Shorter than the dark layer by lip, which leaves that strip showing at the bottom: a
    // 200-pixel square has a 16-pixel lip and a 164-pixel face. The radius shrinks by ow to keep
    // the corners concentric with the outline.
    RoundedRect(cr, x + ow, y + ow, w - 2 * ow, h - 2 * ow - lip, r - ow);
    FillVertical(cr, y + ow, y + h - lip, p.top, p.bottom);
    // Gloss: a soft white band across the upper part.
    double gx = x + ow + (r - ow) * 0.35, gw = w - 2 * ow - (r - ow) * 0.7;
    double gh = (h - 2 * ow - lip) * 0.42;
    RoundedRect(cr, gx, y + ow * 1.6, gw, gh, std::min(gh / 2, r));
    FillVertical(cr, y + ow, y + ow + gh, Rgb{1, 1, 1, 0.55}, Rgb{1, 1, 1, 0.05});
    // A tiny sparkle in the corner gives the candy shine.
    cairo_arc(cr, x + ow + (r - ow) * 0.55 + gh * 0.25, y + ow * 1.6 + gh * 0.45, gh * 0.14, 0, 2 * M_PI);
    SetColor(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
}

void DrawGlyph(Canvas& c, const GlyphFn& g, double cx, double cy, double s, const Rgb& fill, const Rgb& outline,
               double outlineWidth) {
    cairo_t* cr = c.cr();
    double ow = outlineWidth > 0 ? outlineWidth : s * 0.06;
    auto path = [&](cairo_t* t) {
        // Set before g runs, so a glyph that picks its own rule, as Glyph::Close does, still gets
        // it.
        cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
        g(t, cx, cy, s);
    };
    SoftShadow(c, [&](cairo_t* t) {
        path(t);
        cairo_set_line_width(t, ow * 2);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(t);
    }, 0, s * 0.05, int(s * 0.06), 0.35);
    path(cr);
    // The pen is twice ow because the fill then covers its inner half: s = 100 with the default
    // width gives a 12-pixel stroke with 6 showing.
    Stroke(cr, ow * 2, outline, true);
    FillVertical(cr, cy - s * 0.5, cy + s * 0.5, fill, fill.Darker(0.1), false);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void IconButton(const std::string& rel, int w, int h, const Palette& p, const GlyphFn& g, double glyphScale) {
    Canvas c(w, h);
    double m = std::min(w, h) * 0.06;
    double bh = h - 2 * m;
    ButtonBody(c, m, m * 0.6, w - 2 * m, bh, std::min(w - 2 * m, bh) / 2, p);
    double lip = std::min(w, h) * 0.08;
    // Centres the glyph on the face above the lip: for 200 by 200, m = 12 and the centre is at y =
    // 87.2. An empty g leaves the button plain.
    if (g) DrawGlyph(c, g, w / 2.0, m * 0.6 + (bh - lip) / 2, std::min(w, h) * glyphScale, {1, 1, 1}, p.outline);
    c.Save(rel);
}
