/*
 * Traces icon outlines onto the current cairo path and leaves the painting to the caller.
 * Coordinates are fractions of the size s around (cx, cy), except in Star, which takes two radii
 * in pixels. Separate pieces start their own subpath so that no line joins them to what came
 * before. Cut-outs such as the gear's hole depend on the even-odd rule, while several glyphs set a
 * fill rule themselves; that setting stays on the context after they return and replaces the
 * caller's earlier choice.
 */
#include "Glyphs.h"

#include <cmath>

#include "Canvas.h"

namespace Glyph {
namespace {
// Scales each point by s and adds the centre: {0.48, -0.02} at centre (50, 50) with s = 100 lands
// on (98, 48). The order of the points fixes the contour's direction, which matters under the
// winding rule where it overlaps another shape.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double cx, double cy, double s) {
    bool first = true;
    for (auto [x, y] : pts) {
        first ? cairo_move_to(cr, cx + x * s, cy + y * s) : cairo_line_to(cr, cx + x * s, cy + y * s);
        first = false;
    }
    cairo_close_path(cr);
}
void Circle(cairo_t* cr, double x, double y, double r) {
    // Without a new subpath, cairo_arc would draw a line from the current point to the circle's
    // start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}
}  // namespace

void Play(cairo_t* cr, double cx, double cy, double s) {
    // A triangle with softened corners, nudged right to look centred.
    double r = s * 0.08;
    double ax = cx - s * 0.3, ay = cy - s * 0.4, bx = cx + s * 0.42, by = cy, dx = cx - s * 0.3, dy = cy + s * 0.4;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, ax + r, ay + r * 0.6);
    cairo_line_to(cr, bx - r, by - r * 0.7);
    // Both control points sit on the sharp corner, so the curve heads for it and turns short: with
    // s = 100 the tip reaches cx + 40, not cx + 42.
    cairo_curve_to(cr, bx, by, bx, by, bx - r, by + r * 0.7);
    cairo_line_to(cr, dx + r, dy - r * 0.6);
    cairo_curve_to(cr, dx, dy, dx, dy, dx, dy - r * 1.2);
    cairo_line_to(cr, ax, ay + r * 1.2);
    cairo_curve_to(cr, ax, ay, ax, ay, ax + r, ay + r * 0.6);
    cairo_close_path(cr);
}

void Pause(cairo_t* cr, double cx, double cy, double s) {
    RoundedRect(cr, cx - s * 0.32, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.07);
    RoundedRect(cr, cx + s * 0.10, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.07);
}

void Home(cairo_t* cr, double cx, double cy, double s) {
    // One contour runs around the doorway as a notch in the bottom edge, so the door stays open
    // under either fill rule.
    Poly(cr, {{0, -0.45}, {0.48, -0.02}, {0.34, -0.02}, {0.34, 0.4}, {0.1, 0.4}, {0.1, 0.12}, {-0.1, 0.12},
              {-0.1, 0.4}, {-0.34, 0.4}, {-0.34, -0.02}, {-0.48, -0.02}},
         cx, cy, s);
}

void Restart(cairo_t* cr, double cx, double cy, double s) {
    double ro = s * 0.42, ri = s * 0.26;
    // The ring runs clockwise from -63 to 234 degrees, leaving a 63-degree gap; the inner arc
    // returns the other way to close the band.
    double a0 = -M_PI * 0.35, a1 = M_PI * 1.3;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, ro, a0, a1);
    cairo_arc_negative(cr, cx, cy, ri, a1, a0);
    cairo_close_path(cr);
    // Arrow head at the open end.
    double mx = cx + std::cos(a0) * (ro + ri) / 2, my = cy + std::sin(a0) * (ro + ri) / 2;
    double tx = -std::sin(a0), ty = std::cos(a0);  // tangent (clockwise)
    double nx = std::cos(a0), ny = std::sin(a0);
    double w = s * 0.2, len = s * 0.24;
    // The head points against the tangent, into the gap. Its base sits 0.02 of s beyond the band's
    // end, so the two do not overlap.
    cairo_move_to(cr, mx + nx * w - tx * 0.02 * s, my + ny * w - ty * 0.02 * s);
    cairo_line_to(cr, mx - nx * w - tx * 0.02 * s, my - ny * w - ty * 0.02 * s);
    cairo_line_to(cr, mx - tx * len, my - ty * len);
    cairo_close_path(cr);
}

void Gear(cairo_t* cr, double cx, double cy, double s) {
    const int teeth = 8;
    double ro = s * 0.46, rb = s * 0.36;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = (i / double(teeth * 4)) * 2 * M_PI;
        // Four points make a tooth, 11.25 degrees apart: 0 and 1 are the tip on the outer radius,
        // 2 and 3 the valley on the root radius, and the lines joining them form the flanks.
        double r = (i % 4 == 0 || i % 4 == 1) ? ro : rb;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Runs the same way round as the teeth, so it is a hole only under even-odd, which the caller
    // must have set.
    Circle(cr, cx, cy, s * 0.15);
}

void Close(cairo_t* cr, double cx, double cy, double s) {
    double w = s * 0.13, l = s * 0.4;
    for (int k = 0; k < 2; ++k) {
        double a = M_PI / 4 + k * M_PI / 2;
        double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + ux * l + vx * w, cy + uy * l + vy * w);
        cairo_line_to(cr, cx - ux * l + vx * w, cy - uy * l + vy * w);
        cairo_line_to(cr, cx - ux * l - vx * w, cy - uy * l - vy * w);
        cairo_line_to(cr, cx + ux * l - vx * w, cy + uy * l - vy * w);
        cairo_close_path(cr);
    }
    // Both bars trace in the same direction, so their crossing stays filled; even-odd would punch
    // a square out of the middle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Rank(cairo_t* cr, double cx, double cy, double s) {
    // A trophy cup.
    cairo_new_sub_path(cr);
    // The outline goes down the right side and back up the left with mirrored offsets, so a change
    // on one side needs its twin on the other.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.02, cx + s * 0.12, cy + s * 0.1, cx + s * 0.06, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.12);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.1, cx - s * 0.3, cy + s * 0.02, cx - s * 0.3, cy - s * 0.4);
    cairo_close_path(cr);
    // Handles.
    for (int k : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + k * s * 0.3, cy - s * 0.2, s * 0.16, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + k * s * 0.3, cy - s * 0.2, s * 0.08, 0, 2 * M_PI);
    }
}

void Share(cairo_t* cr, double cx, double cy, double s) {
    double pts[3][2] = {{0.28, -0.3}, {-0.28, 0}, {0.28, 0.3}};
    for (int i = 0; i < 2; ++i) {
        double x0 = cx + pts[1][0] * s, y0 = cy + pts[1][1] * s;
        // Index i * 2 picks points 0 and 2, so both bars start from the left point, number 1.
        double x1 = cx + pts[i * 2][0] * s, y1 = cy + pts[i * 2][1] * s;
        double dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy), w = s * 0.06;
        double nx = -dy / l * w, ny = dx / l * w;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0 + nx, y0 + ny);
        cairo_line_to(cr, x1 + nx, y1 + ny);
        cairo_line_to(cr, x1 - nx, y1 - ny);
        cairo_line_to(cr, x0 - nx, y0 - ny);
        cairo_close_path(cr);
    }
    for (auto& p : pts) Circle(cr, cx + p[0] * s, cy + p[1] * s, s * 0.16);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Store(cairo_t* cr, double cx, double cy, double s) {
    // A shopping bag with a handle.
    RoundedRect(cr, cx - s * 0.36, cy - s * 0.18, s * 0.72, s * 0.6, s * 0.1);
    cairo_new_sub_path(cr);
    // Out along the upper half circle and back along a smaller one: the opening lies outside this
    // contour, so it stays clear under either fill rule.
    cairo_arc(cr, cx, cy - s * 0.18, s * 0.22, M_PI, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy - s * 0.18, s * 0.13, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Gift(cairo_t* cr, double cx, double cy, double s) {
    RoundedRect(cr, cx - s * 0.36, cy - s * 0.08, s * 0.72, s * 0.5, s * 0.06);
    RoundedRect(cr, cx - s * 0.42, cy - s * 0.24, s * 0.84, s * 0.18, s * 0.05);
    // Bow loops.
    for (int k : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + k * s * 0.14, cy - s * 0.34);
        cairo_scale(cr, 1, 0.65);
        cairo_arc(cr, 0, 0, s * 0.16, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    // The lid overlaps the box by 0.02 of s and the bow loops overlap each other by 0.04; winding
    // keeps both strips filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Wheel(cairo_t* cr, double cx, double cy, double s) {
    Circle(cr, cx, cy, s * 0.44);
    // Wedge cut-outs, alternating.
    for (int i = 0; i < 8; i += 2) {
        // Wedges at i = 0, 2, 4 and 6 each take a 45-degree slot less 0.08 radians a side, which
        // leaves the spokes wider than the cuts. They and the hub circle are holes under even-odd
        // only.
        double a0 = i * M_PI / 4 + 0.08, a1 = (i + 1) * M_PI / 4 - 0.08;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + std::cos((a0 + a1) / 2) * s * 0.1, cy + std::sin((a0 + a1) / 2) * s * 0.1);
        cairo_arc(cr, cx, cy, s * 0.34, a0, a1);
        cairo_close_path(cr);
    }
    Circle(cr, cx, cy, s * 0.07);
}

void Note(cairo_t* cr, double cx, double cy, double s) {
    // The tilt and stretch apply to the note head alone: restore keeps the path but drops the
    // transform before the next piece.
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_translate(cr, cx - s * 0.2, cy + s * 0.28);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, s * 0.13, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_translate(cr, cx + s * 0.26, cy + s * 0.16);
    cairo_rotate(cr, -0.4);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, s * 0.13, 0, 2 * M_PI);
    cairo_restore(cr);
    Poly(cr, {{-0.06, 0.28}, {-0.06, -0.3}, {0.42, -0.42}, {0.42, 0.16}, {0.32, 0.16}, {0.32, -0.18}, {0.04, -0.11},
              {0.04, 0.28}},
         cx, cy, s);
    // The stems run the same way round as the heads, so winding keeps the joints solid where they
    // overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Speaker(cairo_t* cr, double cx, double cy, double s) {
    Poly(cr, {{-0.42, -0.14}, {-0.2, -0.14}, {0.06, -0.38}, {0.06, 0.38}, {-0.2, 0.14}, {-0.42, 0.14}}, cx, cy, s);
    for (int k = 0; k < 2; ++k) {
        // Bands from 0.20 to 0.28 and 0.36 to 0.44 of s, so the gap equals their thickness.
        double r0 = s * (0.2 + k * 0.16), r1 = r0 + s * 0.08;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.04, cy, r1, -0.8, 0.8);
        cairo_arc_negative(cr, cx + s * 0.04, cy, r0, 0.8, -0.8);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Check(cairo_t* cr, double cx, double cy, double s) {
    Poly(cr, {{-0.42, 0.0}, {-0.26, -0.16}, {-0.1, 0.0}, {0.28, -0.38}, {0.44, -0.22}, {-0.1, 0.32}}, cx, cy, s);
}

void Lock(cairo_t* cr, double cx, double cy, double s) {
    RoundedRect(cr, cx - s * 0.34, cy - s * 0.06, s * 0.68, s * 0.5, s * 0.1);
    cairo_new_sub_path(cr);
    // Goes over the top from left to right at radius 0.26, steps in to 0.16 and comes back, so the
    // shackle is one closed band standing on the body's top edge.
    cairo_arc(cr, cx, cy - s * 0.06, s * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.16, cy - s * 0.06);
    cairo_arc_negative(cr, cx, cy - s * 0.06, s * 0.16, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    // Keyhole.
    Circle(cr, cx, cy + s * 0.14, s * 0.07);
    Poly(cr, {{-0.035, 0.16}, {0.035, 0.16}, {0.05, 0.32}, {-0.05, 0.32}}, cx, cy, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void Paw(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_translate(cr, cx, cy + s * 0.14);
    // Gives the pad radii of 0.253 and 0.209 of s, wider than tall, while the toes stay round.
    cairo_scale(cr, 1.15, 0.95);
    cairo_arc(cr, 0, 0, s * 0.22, 0, 2 * M_PI);
    cairo_restore(cr);
    const double toes[4][2] = {{-0.33, -0.1}, {-0.13, -0.3}, {0.13, -0.3}, {0.33, -0.1}};
    for (auto& t : toes) Circle(cr, cx + t[0] * s, cy + t[1] * s, s * 0.11);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.4);
    cairo_curve_to(cr, cx - s * 0.55, cy + s * 0.02, cx - s * 0.45, cy - s * 0.45, cx, cy - s * 0.18);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.45, cx + s * 0.55, cy + s * 0.02, cx, cy + s * 0.4);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and steps half a point at a time: five points give ten corners 36
        // degrees apart, alternating between the outer and inner radius.
        double a = -M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        i == 0 ? cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r)
               : cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void Back(cairo_t* cr, double cx, double cy, double s) {
    Poly(cr, {{-0.42, 0}, {0.0, -0.38}, {0.0, -0.16}, {0.4, -0.16}, {0.4, 0.16}, {0.0, 0.16}, {0.0, 0.38}}, cx, cy, s);
}
}  // namespace Glyph
