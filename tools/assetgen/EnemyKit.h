#pragma once
#include <functional>
#include <string>

#include "Canvas.h"

// Strokes shared by the enemies' art. The enemies wear the looks' style (dark
// outline, top-lit candy colours, glossy eyes, blush) with frowning brows, so
// they read as foes at a glance. Every picture faces left and is centred on
// the enemy's collider at 100 pixels a unit.
namespace EnemyKit {
extern const Rgb kOutline;

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double rot = 0);
// Fills the current path with a top-lit gradient of c over [y0, y1] and outlines it.
void Shade(cairo_t* cr, const Rgb& c, double y0, double y1, double width = 4.5);
void Fill(cairo_t* cr, const Rgb& c);
// A glossy eye; look moves the pupil (-1 left .. 1 right, -1 up .. 1 down),
// open 0..1 closes the lid. brow tilts a frowning brow above it (radians,
// positive lowers its right end); 0 draws none.
void Eye(cairo_t* cr, double x, double y, double r, double brow, double lookX = -0.45, double lookY = 0,
         double open = 1);
void Blush(cairo_t* cr, double x, double y, double rx = 8, double ry = 5);
// A soft round puff of dust or steam.
void Puff(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha = 0.9);

// Draws n frames of w x h pixels, the origin moved to (ox, oy), and saves
// them as Sprites/Enemy/<kind>/<set>/<i>.png.
void Frames(const std::string& kind, const std::string& set, int n, int w, int h, double ox, double oy,
            const std::function<void(Canvas&, int)>& draw);
}  // namespace EnemyKit
