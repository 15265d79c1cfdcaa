/*
 * Draws the small shapes that enemy pictures are built from, and saves finished frames to disk.
 * Ellipse only adds a path; Shade and Fill then paint whatever path is current, so a shape must be
 * built before either is called. Eye, Blush and Puff build and paint their own paths, while Frames
 * hands the caller's draw function a fresh canvas for each picture.
 */
#include "EnemyKit.h"

#include <cmath>

namespace EnemyKit {
const Rgb kOutline = Hex(0x3A2352);

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double rot) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    // Only the unit circle's points are scaled: the path outlives the restore, so a later stroke
    // keeps an even pen width. Neither radius may be zero, as cairo rejects a singular matrix.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Shade(cairo_t* cr, const Rgb& c, double y0, double y1, double width) {
    FillVertical(cr, y0, y1, c.Lighter(0.28), c.Darker(0.1), true);
    Stroke(cr, width, kOutline);
}

void Fill(cairo_t* cr, const Rgb& c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

void Eye(cairo_t* cr, double x, double y, double r, double brow, double lookX, double lookY, double open) {
    // Below 0.3 the lid is a single sagging curve, which also keeps r * open from reaching zero in
    // the ellipse scales below.
    if (open < 0.3) {
        cairo_move_to(cr, x - r * 0.8, y);
        cairo_curve_to(cr, x - r * 0.3, y + r * 0.45, x + r * 0.3, y + r * 0.45, x + r * 0.8, y);
        Stroke(cr, std::max(3.0, r * 0.35), kOutline);
    } else {
        Ellipse(cr, x, y, r * 0.86, r * open);
        SetColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        Stroke(cr, std::max(2.5, r * 0.28), kOutline);
        double px = x + lookX * r * 0.36, py = y + lookY * r * 0.34 * open;
        Ellipse(cr, px, py, r * 0.5, r * 0.6 * open);
        Fill(cr, Hex(0x2A1B3D));
        Ellipse(cr, px - r * 0.18, py - r * 0.24 * open, r * 0.19, r * 0.19);
        Fill(cr, {1, 1, 1});
    }
    if (brow != 0) {
        cairo_save(cr);
        // The 0.5 floor stops the brow sinking onto a closed eye: with r = 20 it sits 17.6 above
        // the centre at open 0, and 27.6 at open 1.
        cairo_translate(cr, x, y - r * std::max(open, 0.5) - r * 0.38);
        cairo_rotate(cr, brow);
        cairo_move_to(cr, -r * 0.95, 0);
        cairo_line_to(cr, r * 0.95, 0);
        cairo_restore(cr);
        Stroke(cr, std::max(3.5, r * 0.42), kOutline);
    }
}

void Blush(cairo_t* cr, double x, double y, double rx, double ry) {
    Ellipse(cr, x, y, rx, ry);
    Fill(cr, Hex(0xFF7FA8, 0.55));
}

void Puff(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha) {
    // Drawing into a group applies alpha once to the finished puff; fading each layer by itself
    // would let the outline show through the fill.
    cairo_push_group(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + (k - 1) * r * 0.6, y - (k == 1 ? r * 0.35 : 0), r * (k == 1 ? 0.75 : 0.55), 0, 2 * M_PI);
    }
    // Outline first, fill over it: only the outer edge of the three circles shows.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Stroke(cr, std::max(4.0, r * 0.24), c.Darker(0.35), true);
    FillVertical(cr, y - r, y + r * 0.6, c.Lighter(0.4), c);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void Frames(const std::string& kind, const std::string& set, int n, int w, int h, double ox, double oy,
            const std::function<void(Canvas&, int)>& draw) {
    for (int i = 0; i < n; ++i) {
        Canvas c(w, h);
        cairo_translate(c.cr(), ox, oy);
        draw(c, i);
        c.Save("Sprites/Enemy/" + kind + "/" + set + "/" + std::to_string(i) + ".png");
    }
}
}  // namespace EnemyKit
