// The UI kit at 1080 x 1920 design scale: logo, backgrounds, panels, buttons
// and icons.
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "Glyphs.h"
#include "Jobs.h"
#include "Kit.h"

namespace {
// Draws the interface pictures (skies, logo, panels, icons and buttons) and queues the drawing as
// jobs. AddUiJobs is the way in: it appends jobs that later draw on a fresh Canvas and save to a
// fixed path under Sprites, so two jobs must not write the same file. Drawing is back to front, so
// the order of calls is the order of layers. A typical shape lays a path, fills it with the path
// kept, then strokes the outline over the fill, which makes the path left on the cairo context
// matter from one call to the next. Scattered details come from an Rng seeded with a constant
// inside the job, so a rerun gives the same picture.
const Rgb kInk = Hex(0x3A2352);  // the dark outline of art that is not a button

// Deterministic pseudo-random numbers for scattering clouds, stars, windows.
struct Rng {
    // The whole state of the generator, set by brace initialisation as in Rng{7}. Two generators
    // with the same seed give the same sequence.
    uint32_t s;
    double Next() {
        // A linear congruential step; unsigned arithmetic wraps at 32 bits, which is the modulus
        // it relies on. The low bits of such a generator repeat quickly, so the lowest 8 are
        // dropped and the other 24 are scaled to a value from 0 up to but not including 1.
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
    // Uses up exactly one number, with a included and b as the upper limit: Range(120, 200) gives
    // 140 when Next gives 0.25. Adding or removing a call shifts all that is drawn later from the
    // same generator.
    double Range(double a, double b) { return a + (b - a) * Next(); }
};

// Only adds to the current path; the caller fills it. The shapes overlap, so the fill needs the
// winding rule: under even-odd the overlaps would turn into holes. The puffs reach about 0.52 w to
// the sides, 0.35 w above y and 0.32 w below it.
void Cloud(cairo_t* cr, double x, double y, double w) {
    // Centre offset x, centre offset y and radius of each puff, as fractions of w. SoftCloud sizes
    // its scratch canvas to fit these, so a bigger or lower puff needs a check there too.
    const double puffs[5][3] = {{-0.32, 0.06, 0.2}, {-0.1, -0.08, 0.27}, {0.16, -0.04, 0.23}, {0.34, 0.07, 0.17},
                                {0.0, 0.1, 0.22}};
    for (auto& p : puffs) {
        // Without a new sub-path cairo would join the end of the last circle to the start of this
        // one with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * w, y + p[1] * w, p[2] * w, 0, 2 * M_PI);
    }
    // A soft oval base, not a flat one: tinted by a glow, a straight bottom
    // edge read as the cloud being cut off.
    cairo_new_sub_path(cr);
    // The path is not part of what save and restore cover. The unit circle is turned into an oval
    // of 0.42 w by 0.11 w as it is added, and the restore then only takes the scale away for later
    // drawing.
    cairo_save(cr);
    cairo_translate(cr, x, y + 0.1 * w);
    cairo_scale(cr, 0.42 * w, 0.11 * w);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A soft cloud: blurred white puffs with a faint lilac underside.
void SoftCloud(Canvas& c, double x, double y, double w, double alpha) {
    // Drawn and blurred on a canvas just around the cloud: blurring the whole
    // screen-sized picture for each cloud is what made generation slow.
    const int pad = int(w * 0.1) + 8;
    // The box is the cloud plus padding for the blur. For w = 300, pad is 38 and the box is 376 by
    // 286 pixels.
    const int bw = int(w * 1.0) + 2 * pad, bh = int(w * 0.7) + 2 * pad;
    // Top left corner of the scratch canvas in the coordinates of c. For w = 300 the box ends 122
    // below y, while the lilac copy, moved down by 0.03 w, ends about 105 below it; the 17 pixels
    // between are room for a blur of 9.
    const double ox = x - bw / 2.0, oy = y - w * 0.42 - pad;
    Canvas tmp(bw, bh);
    cairo_t* t = tmp.cr();
    // Lets the cloud be drawn with the same x and y as on the target; Paint below puts the canvas
    // back at (ox, oy), which cancels this shift.
    cairo_translate(t, -ox, -oy);
    cairo_set_fill_rule(t, CAIRO_FILL_RULE_WINDING);
    Cloud(t, x, y + w * 0.03, w);
    SetColor(t, Hex(0xD9CCF5, 0.9));
    cairo_fill(t);
    // The white copy is a little smaller and sits higher than the lilac one, so the lilac shows
    // along the lower edge.
    Cloud(t, x, y, w * 0.97);
    FillVertical(t, y - w * 0.35, y + w * 0.2, Rgb{1, 1, 1, 1}, Hex(0xF4F0FF));
    tmp.Blur(int(w * 0.025) + 2);
    // Alpha is applied to the finished cloud, so the two layers fade as one and the lilac does not
    // show through the white more than before.
    c.Paint(tmp, ox, oy, alpha);
}

// ---- Backgrounds ---------------------------------------------------------

void SkyGradient(Canvas& c, const Rgb& top, const Rgb& bottom) {
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    FillVertical(c.cr(), 0, c.height(), top, bottom);
}

// Draws one tower standing on baseY. The generator is taken by reference because the windows of a
// lit tower move it on, which then affects the size and place of the towers after it.
void Building(cairo_t* cr, double x, double baseY, double w, double h, const Rgb& body, Rng& rng, bool lit) {
    // The body runs 40 past baseY. In the near skyline, with its base at 1800, the rounded lower
    // corners therefore vanish behind the hill that StartBackground paints afterwards.
    RoundedRect(cr, x, baseY - h, w, h + 40, w * 0.12);
    FillVertical(cr, baseY - h, baseY, body.Lighter(0.12), body, true);
    Stroke(cr, 6, body.Darker(0.35));
    // Roof cap.
    RoundedRect(cr, x - 8, baseY - h - 14, w + 16, 30, 14);
    SetColor(cr, body.Darker(0.15));
    cairo_fill_preserve(cr);
    Stroke(cr, 5, body.Darker(0.4));
    // Windows in a grid, some lit.
    int cols = std::max(1, int(w / 46));
    // The columns share the width evenly: w = 200 gives 4 columns of 50, with windows 25 wide and
    // 12.5 of wall on both sides. The minimum of one column keeps this division from being by zero
    // on a very narrow tower.
    double cw = w / cols;
    // Rows start 40 below the top and stop 50 above the base, so a tower 260 high gets three, at
    // 40, 102 and 164. One of 90 or less gets none.
    for (double wy = baseY - h + 40; wy < baseY - 50; wy += 62)
        for (int i = 0; i < cols; ++i) {
            double wx = x + i * cw + cw * 0.25;
            RoundedRect(cr, wx, wy, cw * 0.5, 34, 8);
            // The test of lit comes first, so an unlit tower takes no numbers from the generator,
            // while a lit one takes one for each window.
            bool on = lit && rng.Next() < 0.45;
            SetColor(cr, on ? Hex(0xFFE79A) : body.Darker(0.2).Alpha(0.9));
            cairo_fill(cr);
        }
}

// Paints from the far sky to the near details: clouds, two skylines, the hill over their feet,
// then ropes and sparkles. One generator serves both skylines and the sparkles in turn, so a
// change to an early loop also rearranges what follows.
void StartBackground() {
    Canvas c(1080, 1920);
    cairo_t* cr = c.cr();
    SkyGradient(c, Hex(0x69C3FF), Hex(0xFFE1EC));
    // Sun glow.
    // The sun sets behind the far skyline on the right: on every screen
    // shape it stays below the title's words and clear of the logo.
    FillRadial(cr, 950, 1190, 420, Hex(0xFFF6C8, 0.95), Hex(0xFFF6C8, 0));
    cairo_arc(cr, 950, 1190, 110, 0, 2 * M_PI);
    FillRadial(cr, 930, 1170, 120, Hex(0xFFFBE0), Hex(0xFFD86B), true);
    Stroke(cr, 6, Hex(0xFFC44A, 0.8));
    Rng rng{7};
    // Clouds keep to the edges and the lower sky, leaving the middle for the title and labels.
    const double clouds[][3] = {{130, 200, 300}, {950, 150, 340}, {80, 760, 260}, {1000, 620, 280},
                                {200, 1130, 360}, {760, 1180, 300}};
    for (auto& cl : clouds) SoftCloud(c, cl[0], cl[1], cl[2], 0.95);
    // Far skyline, then a nearer one.
    for (double x = -40; x < 1100;) {
        // Declarators are evaluated from left to right, so the width takes its number before the
        // height. As two arguments of one call their order would be unspecified, and the picture
        // could differ between compilers.
        double w = rng.Range(120, 200), h = rng.Range(260, 520);
        Building(cr, x, 1720, w, h, Hex(0xB9A7E8), rng, false);
        // Steps past the tower just drawn plus a gap, so towers in one row do not overlap. The row
        // starts left of the picture and goes on past its right edge, which leaves no bare strip
        // at the sides.
        x += w + rng.Range(10, 40);
    }
    for (double x = -60; x < 1100;) {
        double w = rng.Range(150, 240), h = rng.Range(180, 380);
        Rgb body = rng.Next() < 0.5 ? Hex(0x8F7BD8) : Hex(0x7AA6E8);
        Building(cr, x, 1800, w, h, body, rng, true);
        x += w + rng.Range(20, 60);
    }
    // Ground: a soft green hill.
    cairo_move_to(cr, 0, 1760);
    cairo_curve_to(cr, 300, 1700, 700, 1820, 1080, 1730);
    cairo_line_to(cr, 1080, 1920);
    cairo_line_to(cr, 0, 1920);
    cairo_close_path(cr);
    FillVertical(cr, 1700, 1920, Hex(0x9BE07A), Hex(0x4DB56A), true);
    Stroke(cr, 8, Hex(0x2E7A45));
    // Two ropes across the sky with little flags, a hint of the game.
    for (int k = 0; k < 2; ++k) {
        double y = 1250 + k * 230;
        cairo_move_to(cr, -20, y);
        // Both control points hang 70 below the ends, so the rope sags by three quarters of that,
        // 52.5, in the middle.
        cairo_curve_to(cr, 360, y + 70, 720, y + 70, 1100, y);
        Stroke(cr, 14, Hex(0x7A4A2A));
        cairo_move_to(cr, -20, y - 3);
        // The light strand is the same curve moved up by 3, which keeps it parallel to the dark
        // rope all along.
        cairo_curve_to(cr, 360, y + 67, 720, y + 67, 1100, y - 3);
        Stroke(cr, 4, Hex(0xC88A5A));
        for (int f = 1; f < 8; ++f) {
            double t = f / 8.0, fx = -20 + 1120 * t;
            // Height of the rope at t. With both control points at the same depth the curve's sag
            // comes to 210 t (1 - t), and 4 * 70 * 0.75 is that 210; halfway it gives 52.5. If the
            // sag of the curve above changes, the 70 here must change with it or the flags come
            // off the rope.
            double fy = y + 4 * 70 * 0.75 * t * (1 - t) * 1.0;
            cairo_move_to(cr, fx - 22, fy);
            cairo_line_to(cr, fx + 22, fy);
            cairo_line_to(cr, fx, fy + 44);
            cairo_close_path(cr);
            const Rgb flags[] = {Hex(0xFF7FA8), Hex(0xFFD54A), Hex(0x7FDBFF), Hex(0x9BEF6B)};
            // Adding k starts the second rope one colour further on, so flags above one another
            // differ.
            SetColor(cr, flags[(f + k) % 4]);
            cairo_fill_preserve(cr);
            Stroke(cr, 3, kInk.Alpha(0.6));
        }
    }
    // Sparkles.
    for (int i = 0; i < 24; ++i) {
        double x = rng.Range(30, 1050), y = rng.Range(60, 1100), s = rng.Range(8, 20);
        Glyph::Star(cr, x, y, s, s * 0.35, 4);
        SetColor(cr, {1, 1, 1, rng.Range(0.5, 0.95)});
        cairo_fill(cr);
    }
    c.SaveOpaque("Sprites/UI/StartBG.png");
}

// Play-field sky pieces, stacked on each other in either order as the player
// climbs: the strips along the top and bottom edges are the same in both
// pictures (gradient, towers, window rows), and nothing else crosses an edge,
// so any piece joins any other without a seam. 9 units tall: ten make the
// distance between the two background tiles, and the two pictures together
// take half the memory of two screen-high ones.
void SkyTile(int variant) {
    // The variant picks the seed and the file name only. All that touches the top or bottom edge
    // is drawn without random numbers, and that is what lets the two pictures join.
    const int W = 1080, H = 900;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // Brightness varies with a full cosine period, so the top row meets the bottom row.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
    for (int i = 0; i <= 8; ++i) {
        // k is 0 at the top, 1 in the middle and 0 again at the bottom, so the first and last
        // stops have exactly the same colour. The nine stops approximate the cosine with straight
        // pieces.
        double t = i / 8.0, k = 0.5 - 0.5 * std::cos(2 * M_PI * t);
        Rgb col = Hex(0x7CCBFF).Mix(Hex(0xC7B8FF), k * 0.6);
        cairo_pattern_add_color_stop_rgb(p, t, col.r, col.g, col.b);
    }
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this only
    // gives up the reference made here.
    cairo_pattern_destroy(p);

    Rng rng{uint32_t(100 + variant * 31)};
    // Clouds keep clear of the edges, where the other picture continues.
    for (int i = 0; i < 3; ++i) {
        // The limits on y are what keep clouds off the joins. The widest, 380, reaches about 133
        // below its centre, so from the lowest centre, 740, it ends near 873 before the blur,
        // inside the 900.
        double x = rng.Range(60, 1020), y = rng.Range(200, H - 160), w = rng.Range(220, 380);
        SoftCloud(c, x, y, w, 0.75);
    }
    // Towers along both sides, the same width in both pictures; window rows
    // divide the height, so they run on across the join.
    const double towerW = 160;
    for (int side = 0; side < 2; ++side) {
        // Each tower hangs 30 over the side of the picture: the left one covers -30 to 130 and the
        // right one 950 to 1110, so their outer outlines are out of view.
        double w = towerW, x = side ? W - w + 30 : -30;
        Rgb body = side ? Hex(0x9C8BE0) : Hex(0x86A8EE);
        // Shaded across, never down: a vertical gradient would break at the join.
        cairo_rectangle(cr, x, -10, w, H + 20);
        cairo_pattern_t* shade = cairo_pattern_create_linear(x, 0, x + w, 0);
        // Lighter on the side facing the street.
        Rgb inner = body.Lighter(0.1), outer = body.Darker(0.06);
        const Rgb& from = side ? inner : outer;
        const Rgb& to = side ? outer : inner;
        cairo_pattern_add_color_stop_rgb(shade, 0, from.r, from.g, from.b);
        cairo_pattern_add_color_stop_rgb(shade, 1, to.r, to.g, to.b);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
        // The rectangle goes 10 past the top and bottom, more than the 4 by which this outline
        // reaches inwards. A rectangle that ended at the edge would leave a dark line across every
        // join.
        Stroke(cr, 8, body.Darker(0.35));
        // Twelve rows in 900 make a pitch of 75. The last window ends at 885, and 15 to the edge
        // plus 16 at the top of the next tile equals the 31 between the other rows. Another count
        // must also keep a window within its row.
        const int rows = 12;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < 2; ++col) {
                double wx = x + 45 + col * (w - 90) / 2 + (side ? 0 : 10), wy = r * double(H) / rows + 16;
                RoundedRect(cr, wx, wy, 38, 44, 9);
                // Lit windows may differ between the two pictures, because no window touches the
                // top or bottom edge.
                bool on = rng.Next() < 0.35;
                SetColor(cr, on ? Hex(0xFFF0B0) : body.Darker(0.22));
                cairo_fill(cr);
            }
    }
    for (int i = 0; i < 9; ++i) {
        // Stars stay between the towers, and since the largest radius is below 14, a centre at
        // least 24 from the top and bottom keeps them off the joins.
        double x = rng.Range(180, 900), y = rng.Range(24, H - 24), s = rng.Range(6, 14);
        Glyph::Star(cr, x, y, s, s * 0.35, 4);
        SetColor(cr, {1, 1, 1, 0.7});
        cairo_fill(cr);
    }
    c.SaveOpaque("Sprites/BG/Sky" + std::to_string(variant) + ".png");
}

// White art for the colour-cycling decorations (tinted in play) and their fog.
void Decorations() {
    {
        // A soft, half-clear glow of a star: tinted by the colour cycling it
        // must read as part of the sky, not as a flat pickup.
        Canvas c(256, 256);
        Glow(c, [](cairo_t* t) { Glyph::Star(t, 128, 132, 96, 44, 5); }, {1, 1, 1}, 36, 0.6);
        Glyph::Star(c.cr(), 128, 132, 84, 38, 5);
        // The fill fades outwards but keeps some alpha at its rim, so the star still has a shape
        // inside the wider glow.
        FillRadial(c.cr(), 128, 132, 90, {1, 1, 1, 0.75}, {1, 1, 1, 0.3});
        c.Save("Sprites/BG/Deco.png");
    }
    {
        Canvas c(512, 512);
        cairo_arc(c.cr(), 256, 256, 250, 0, 2 * M_PI);
        // The gradient reaches zero alpha at 250, the radius of the circle itself, so the fog has
        // no visible rim.
        FillRadial(c.cr(), 256, 256, 250, {1, 1, 1, 0.9}, {1, 1, 1, 0});
        c.Save("Sprites/BG/Fog.png");
    }
    {
        // Margins all round, so the blurred edge is never cut by the picture's
        // border: the lowest puff reaches 0.32 of the width below the centre.
        Canvas c(520, 360);
        SoftCloud(c, 260, 168, 390, 1);
        c.Save("Sprites/BG/Cloud.png");
    }
}

// ---- Logo ---------------------------------------------------------------

void RobotCatHead(Canvas& c, double cx, double cy, double s) {
    // Sizes are fractions of s around (cx, cy). The antenna reaches 0.84 s above the centre, the
    // chin 0.44 s below it and the whiskers 0.78 s to both sides; a caller has to leave room for
    // those and not just for the head.
    cairo_t* cr = c.cr();
    // The outline is a function because it is laid twice: once for the shadow and once for the
    // body on the main canvas.
    auto head = [&](cairo_t* t) {
        // Ears then the round head.
        for (int k : {-1, 1}) {
            cairo_new_sub_path(t);
            cairo_move_to(t, cx + k * s * 0.45, cy - s * 0.05);
            cairo_line_to(t, cx + k * s * 0.42, cy - s * 0.62);
            cairo_line_to(t, cx + k * s * 0.08, cy - s * 0.36);
            cairo_close_path(t);
        }
        RoundedRect(t, cx - s * 0.55, cy - s * 0.42, s * 1.1, s * 0.86, s * 0.36);
    };
    SoftShadow(c, head, 0, s * 0.06, int(s * 0.08), 0.4);
    // Antenna.
    cairo_move_to(cr, cx, cy - s * 0.42);
    // The stalk is drawn before the head, so the outline of the head covers its foot.
    cairo_line_to(cr, cx, cy - s * 0.72);
    Stroke(cr, s * 0.05, kInk);
    cairo_arc(cr, cx, cy - s * 0.76, s * 0.08, 0, 2 * M_PI);
    FillRadial(cr, cx - s * 0.02, cy - s * 0.79, s * 0.09, Hex(0xFFF3A0), Hex(0xFF5C8A), true);
    Stroke(cr, s * 0.03, kInk);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    head(cr);
    FillVertical(cr, cy - s * 0.6, cy + s * 0.45, Hex(0xFFFFFF), Hex(0xC9D6EA), true);
    Stroke(cr, s * 0.05, kInk);
    // Inner ears.
    for (int k : {-1, 1}) {
        cairo_move_to(cr, cx + k * s * 0.38, cy - s * 0.2);
        cairo_line_to(cr, cx + k * s * 0.37, cy - s * 0.5);
        cairo_line_to(cr, cx + k * s * 0.16, cy - s * 0.34);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xFF9EC0));
        cairo_fill(cr);
    }
    // Visor face with two glowing eyes.
    RoundedRect(cr, cx - s * 0.4, cy - s * 0.2, s * 0.8, s * 0.46, s * 0.2);
    FillVertical(cr, cy - s * 0.2, cy + s * 0.26, Hex(0x3A3F7A), Hex(0x23244A), true);
    Stroke(cr, s * 0.03, kInk);
    for (int k : {-1, 1}) {
        // The glow goes down before the disc of the eye and starts from a larger circle, 0.1 s
        // against 0.08 s, so light shows around the eye while the eye keeps a sharp edge.
        Glow(c, [&](cairo_t* t) { cairo_arc(t, cx + k * s * 0.18, cy + s * 0.02, s * 0.1, 0, 2 * M_PI); },
             Hex(0x7FFFE0), int(s * 0.06), 0.9);
        cairo_arc(cr, cx + k * s * 0.18, cy + s * 0.02, s * 0.08, 0, 2 * M_PI);
        SetColor(cr, Hex(0xB9FFF0));
        cairo_fill(cr);
        // The shift of 0.025 s is not multiplied by k, so both highlights sit on the left of their
        // eye, as if from one light, and are not mirrored.
        cairo_arc(cr, cx + k * s * 0.18 - s * 0.025, cy - s * 0.01, s * 0.025, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    // Little smile and blush.
    cairo_arc(cr, cx - s * 0.04, cy + s * 0.14, s * 0.04, 0, M_PI);
    cairo_arc(cr, cx + s * 0.04, cy + s * 0.14, s * 0.04, 0, M_PI);
    Stroke(cr, s * 0.02, Hex(0xB9FFF0));
    for (int k : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + k * s * 0.44, cy + s * 0.2);
        cairo_scale(cr, 1.4, 1);
        cairo_arc(cr, 0, 0, s * 0.05, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Hex(0xFF8FB0, 0.8));
        cairo_fill(cr);
    }
    // Whiskers.
    for (int k : {-1, 1})
        for (int w = -1; w <= 1; ++w) {
            // The three whiskers start 0.07 s apart and end 0.12 s apart, which fans them
            // outwards.
            cairo_move_to(cr, cx + k * s * 0.5, cy + s * 0.08 + w * s * 0.07);
            cairo_line_to(cr, cx + k * s * 0.78, cy + s * 0.04 + w * s * 0.12);
            Stroke(cr, s * 0.025, kInk);
        }
}

// Works in two passes: the first measures all characters so the line can be centred, the second
// draws them one by one with their own lift and tilt. Each character is layered as shadow, dark
// outline, white outline, gradient and gloss. The utf8Wide flag has no part in the splitting; it
// only gives all characters the first colour pair.
void BouncyText(Canvas& c, const std::string& text, const char* face, double cy, double size, double spacing,
                bool utf8Wide) {
    cairo_t* cr = c.cr();
    // Split into characters (UTF-8 aware) and lay them out with a gentle wave.
    std::vector<std::string> chars;
    // The lead byte tells how many bytes a character takes, so the five characters of the Chinese
    // title come out of 15 bytes. Text is expected to be valid UTF-8, as continuation bytes are
    // not checked.
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        // Has to be unsigned: where char is signed, bytes from 0x80 up are negative and would fail
        // the comparisons below, splitting a character into single bytes.
        unsigned char b = text[i];
        if (b >= 0xF0) n = 4;
        else if (b >= 0xE0) n = 3;
        else if (b >= 0xC0) n = 2;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    // The measuring below uses the font set on the context, so face and size must match those in
    // the glyph function or the spacing will not fit the letters.
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    std::vector<double> adv;
    double total = 0;
    for (auto& ch : chars) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        // The spacing factor scales the font's own advance, so 0.95 moves letters slightly closer
        // together and 1.0 leaves them as the font has them.
        adv.push_back(e.x_advance * spacing);
        total += adv.back();
    }
    const Rgb fills[][2] = {{Hex(0xFFE66B), Hex(0xFF9A1E)}, {Hex(0xFFB3D1), Hex(0xFF5C8A)},
                            {Hex(0xA9EEFF), Hex(0x3D9BFF)}, {Hex(0xC6F58A), Hex(0x3DBE5A)}};
    double x = (c.width() - total) / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        // The lift stays within 5 percent of the size, under 9 pixels at size 176.
        double lift = std::sin(i * 1.3) * size * 0.05;
        // Even characters tilt one way and odd ones the other, by 0.06 radians or about 3.4
        // degrees.
        double rot = (i % 2 ? 1 : -1) * 0.06;
        double cx = x + adv[i] / 2, ccy = cy + lift;
        auto glyph = [&](cairo_t* t) {
            // The font belongs to a context, and SoftShadow passes in the context to draw on, so
            // it is set again here and not taken over from the measuring pass.
            cairo_select_font_face(t, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(t, size);
            cairo_text_extents_t e;
            cairo_text_extents(t, chars[i].c_str(), &e);
            cairo_save(t);
            cairo_translate(t, cx, ccy);
            cairo_rotate(t, rot);
            // Moves the middle of the visible ink to the origin, which makes the letter turn about
            // its own centre. It also means that each letter is centred vertically on ccy by
            // itself and that there is no common baseline.
            cairo_move_to(t, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
            cairo_text_path(t, chars[i].c_str());
            cairo_restore(t);
        };
        SoftShadow(c, [&](cairo_t* t) {
            glyph(t);
            // The shadow is given the width of the dark outline, so that it belongs to the
            // outlined letter and not to the thinner bare one.
            cairo_set_line_width(t, size * 0.2);
            cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(t);
        }, 0, size * 0.07, int(size * 0.07), 0.5);
        glyph(cr);
        // The widest stroke goes first and narrower layers cover its inner part. At size 176 the
        // dark stroke reaches 17.6 beyond the letter and the white one 7, which leaves a dark ring
        // of about 10.6.
        Stroke(cr, size * 0.2, kInk, true);
        Stroke(cr, size * 0.08, {1, 1, 1}, true);
        const Rgb* f = fills[utf8Wide ? 0 : i % 4];
        FillVertical(cr, ccy - size * 0.45, ccy + size * 0.35, f[0], f[1], true);
        cairo_new_path(cr);
        // Gloss on the upper half of each letter.
        cairo_save(cr);
        glyph(cr);
        // Limits the gloss to the inside of the letter. The restore below lifts the clip again;
        // without it the next letters would be cut to the shape of this one.
        cairo_clip(cr);
        cairo_rectangle(cr, cx - size, ccy - size, size * 2, size * 0.75);
        SetColor(cr, {1, 1, 1, 0.28});
        cairo_fill(cr);
        cairo_restore(cr);
        x += adv[i];
    }
}

void Logo() {
    Canvas c(1000, 520);
    RobotCatHead(c, 500, 170, 250);
    BouncyText(c, "Whiskbot", "DejaVu Sans", 385, 176, 0.95, false);
    // Only the first entry names its type, and the list takes its element type from it. Its
    // decimal literals are what make all the triples doubles.
    for (auto [x, y, s] : {std::tuple{120.0, 120.0, 26.0}, {880, 110, 32}, {940, 300, 20}, {70, 330, 18}}) {
        Glyph::Star(c.cr(), x, y, s, s * 0.4, 4);
        SetColor(c.cr(), {1, 1, 1});
        cairo_fill_preserve(c.cr());
        Stroke(c.cr(), 4, Hex(0xFFB84A));
    }
    c.Save("Sprites/UI/Logo.png");

    // The Chinese title, if the CJK font is installed (the toy text API falls
    // back to boxes otherwise; the game's label is the alternative).
    Canvas cn(1000, 520);
    RobotCatHead(cn, 500, 170, 250);
    BouncyText(cn, "猫须机器人", "WenQuanYi Micro Hei", 390, 160, 1.0, true);
    cn.Save("Sprites/UI/LogoCN.png");
}

// The window and taskbar icon: the logo's robot cat on a rounded sky tile,
// drawn once large and shrunk with cairo's filtering to the sizes desktops
// ask for (16 to 256), so the small ones stay clean rather than aliased.
void AppIcon() {
    constexpr int kMaster = 256;
    Canvas big(kMaster, kMaster);
    cairo_t* cr = big.cr();
    RoundedRect(cr, 8, 8, kMaster - 16, kMaster - 16, 52);
    FillVertical(cr, 8, kMaster - 8, Hex(0x7FD3FF), Hex(0x3D8BFF), true);
    Stroke(cr, 8, kInk);
    RobotCatHead(big, kMaster / 2.0, 146, 140);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        Canvas c(size, size);
        // The scale must be set before the source, since a source is fixed in the coordinates in
        // force when it is set. For size 16 the factor is 0.0625, which brings the 256 pixel
        // master down to the whole icon.
        cairo_scale(c.cr(), double(size) / kMaster, double(size) / kMaster);
        cairo_set_source_surface(c.cr(), big.surface(), 0, 0);
        // The filter is a property of the source pattern, so it has to come after the source is
        // set; a new source would start with the default filter again.
        cairo_pattern_set_filter(cairo_get_source(c.cr()), CAIRO_FILTER_GOOD);
        cairo_paint(c.cr());
        c.Save("Sprites/UI/AppIcon/Icon" + std::to_string(size) + ".png");
    }
}

// ---- Panels --------------------------------------------------------------

void Panel(const std::string& rel, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    double m = 24, r = 60;
    SoftShadow(c, [&](cairo_t* t) { RoundedRect(t, m, m, w - 2 * m, h - 2 * m, r); }, 0, 14, 22, 0.45);
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    SetColor(cr, Hex(0x8A5A2B));
    cairo_fill(cr);
    // The inset is 10 at the top and sides but 16 at the bottom, which leaves a thicker brown lip
    // under the panel.
    RoundedRect(cr, m + 10, m + 10, w - 2 * m - 20, h - 2 * m - 26, r - 10);
    FillVertical(cr, m, h - m, Hex(0xFFD58A), Hex(0xF5A94A));
    // The cream field ends 46 above the bottom of the frame, and its gradient below ends at the
    // same height. Change the 80 here and the 46 there together.
    RoundedRect(cr, m + 34, m + 34, w - 2 * m - 68, h - 2 * m - 80, r - 30);
    FillVertical(cr, m + 34, h - m - 46, Hex(0xFFFCF2), Hex(0xFFEFD2), true);
    Stroke(cr, 6, Hex(0xD99A4E));
    // Stitched seam just inside the frame.
    RoundedRect(cr, m + 20, m + 20, w - 2 * m - 40, h - 2 * m - 52, r - 18);
    double dash[] = {18, 14};
    cairo_set_dash(cr, dash, 2, 0);
    Stroke(cr, 4, Hex(0xFFF3D6, 0.9));
    // Dashes stay set on the context, so without this the outlines of the rivets would be dashed
    // as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Rivets in the corners.
    for (auto [x, y] : {std::pair{m + 24.0, m + 24.0}, {w - m - 24.0, m + 24.0}, {m + 24.0, h - m - 34.0},
                        {w - m - 24.0, h - m - 34.0}}) {
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        FillRadial(cr, x - 3, y - 3, 10, Hex(0xFFF6D8), Hex(0xB8772F), true);
        Stroke(cr, 2, Hex(0x6A4018));
    }
    c.Save(rel);
}

void Ribbon() {
    const int w = 800, h = 190;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto tails = [&](cairo_t* t) {
        for (int k : {-1, 1}) {
            // x0 is the outer end of a tail and x1 the inner one. As the notch is placed by a
            // share of x1 - x0, the same formula serves both sides: it falls at 65.5 on the left
            // and 734.5 on the right.
            double x0 = k < 0 ? 20 : w - 20, x1 = k < 0 ? 150 : w - 150;
            cairo_new_sub_path(t);
            cairo_move_to(t, x0, 60);
            cairo_line_to(t, x1, 60);
            cairo_line_to(t, x1, 160);
            cairo_line_to(t, x0, 160);
            cairo_line_to(t, x0 + (x1 - x0) * 0.35, 110);
            cairo_close_path(t);
        }
    };
    SoftShadow(c, [&](cairo_t* t) { RoundedRect(t, 90, 20, w - 180, 130, 30); }, 0, 10, 16, 0.4);
    // The tails come before the band, which then covers their inner ends: they run in to 150 and
    // 650 while the band spans 100 to 700.
    tails(cr);
    SetColor(cr, Hex(0xD93D6A));
    cairo_fill_preserve(cr);
    Stroke(cr, 7, Hex(0x86203F));
    RoundedRect(cr, 100, 20, w - 200, 130, 30);
    FillVertical(cr, 20, 150, Hex(0xFF9EC0), Hex(0xF0507A), true);
    Stroke(cr, 8, Hex(0x86203F));
    RoundedRect(cr, 130, 32, w - 260, 40, 20);
    SetColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    c.Save("Sprites/UI/Panel/Ribbon.png");
}

void TipPanel() {
    const int w = 800, h = 180;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // A black glow acts as a shadow that spreads evenly, with no offset as in the shadows of the
    // other panels.
    Glow(c, [&](cairo_t* t) { RoundedRect(t, 20, 20, w - 40, h - 40, 70); }, Hex(0x000000), 18, 0.35);
    RoundedRect(cr, 20, 20, w - 40, h - 40, 70);
    FillVertical(cr, 20, h - 20, Hex(0x4A3A78, 0.92), Hex(0x2A2050, 0.92), true);
    Stroke(cr, 6, Hex(0xFFFFFF, 0.85));
    c.Save("Sprites/UI/Panel/TipPanel.png");
}

void Bars() {
    {
        Canvas c(540, 70);
        RoundedRect(c.cr(), 6, 6, 528, 58, 29);
        FillVertical(c.cr(), 6, 64, Hex(0x5A3E2A), Hex(0x7A5A40), true);
        Stroke(c.cr(), 6, Hex(0x3A2418));
        c.Save("Sprites/UI/Panel/ProgressBG.png");
    }
    {
        Canvas c(540, 70);
        // Drawn on a canvas of the same size as the track and 6 further in on every side, so the
        // two pictures line up when laid on each other. The track's outline takes 3 of those 6,
        // which leaves a thin gap around the bar.
        RoundedRect(c.cr(), 12, 12, 516, 46, 23);
        FillVertical(c.cr(), 12, 58, Hex(0xA8F27A), Hex(0x33B556), true);
        // The body's path was kept by the fill above; without this the gloss colour would cover
        // the whole bar and not just the strip.
        cairo_new_path(c.cr());
        RoundedRect(c.cr(), 24, 16, 492, 14, 7);
        SetColor(c.cr(), {1, 1, 1, 0.45});
        cairo_fill(c.cr());
        c.Save("Sprites/UI/Panel/ProgressFill.png");
    }
    {
        Canvas c(640, 160);
        ButtonBody(c, 14, 10, 612, 136, 50, Pal::Purple);
        c.Save("Sprites/UI/Panel/ScoreBanner.png");
    }
}

// ---- Icons ---------------------------------------------------------------

void Coin(const std::string& rel, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // All measures derive from size, so the small icon and the larger pickup have the same
    // proportions.
    double s = size, cx = s / 2, cy = s / 2, r = s * 0.42;
    SoftShadow(c, [&](cairo_t* t) { cairo_arc(t, cx, cy + s * 0.02, r, 0, 2 * M_PI); }, 0, s * 0.03, int(s * 0.05), 0.4);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0x8A5408));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
    FillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.3, Hex(0xFFF6A8), Hex(0xF0A020));
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    // The light centre is at the lower right here and at the upper left on the rim, so the middle
    // of the coin looks sunken.
    FillRadial(cr, cx + r * 0.2, cy + r * 0.25, r, Hex(0xFFE066), Hex(0xE89A1A), true);
    Stroke(cr, s * 0.025, Hex(0xC07810));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Glyph::Paw(cr, cx, cy + s * 0.01, s * 0.42);
    SetColor(cr, Hex(0xC47A12));
    cairo_fill(cr);
    // The light paw lies over the dark one, moved left and up; at size 160 that is 1.3 and 2.4
    // pixels. The sliver of dark left showing makes it look raised.
    Glyph::Paw(cr, cx - s * 0.008, cy - s * 0.005, s * 0.42);
    SetColor(cr, Hex(0xFFF2A0));
    cairo_fill(cr);
    // Shine.
    cairo_arc(cr, cx, cy, r * 0.8, M_PI * 1.1, M_PI * 1.45);
    // Angles run clockwise on screen from the right, as y points down, so 1.1 to 1.45 pi is an arc
    // at the upper left, where the rim is lightest.
    Stroke(cr, s * 0.045, {1, 1, 1, 0.75});
    c.Save(rel);
}

void CatCan(const std::string& rel, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double s = size, cx = s / 2;
    double w = s * 0.62, top = s * 0.24, bottom = s * 0.82, ey = s * 0.09;
    // The outline of the can is needed for the shadow, for the metal and as the clip of the label,
    // so it is kept in one place.
    auto body = [&](cairo_t* t) {
        cairo_move_to(t, cx - w / 2, top);
        cairo_line_to(t, cx - w / 2, bottom);
        cairo_save(t);
        cairo_translate(t, cx, bottom);
        cairo_scale(t, w / 2, ey);
        // Going from pi down to 0 passes through the lowest point, which gives the can its bulging
        // bottom. The plain cairo_arc would take the other way round, over the top.
        cairo_arc_negative(t, 0, 0, 1, M_PI, 0);
        cairo_restore(t);
        cairo_line_to(t, cx + w / 2, top);
        cairo_close_path(t);
    };
    SoftShadow(c, body, 0, s * 0.03, int(s * 0.05), 0.4);
    body(cr);
    // Metal body, with a pink label wrapped around the middle.
    cairo_pattern_t* metal = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.62, 0.66, 0.74);
    cairo_pattern_add_color_stop_rgb(metal, 0.3, 0.95, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.55, 0.58, 0.68);
    cairo_set_source(cr, metal);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(metal);
    Stroke(cr, s * 0.03, kInk);
    cairo_save(cr);
    body(cr);
    // The label is a rectangle across the whole picture and gets its curved bottom and its sides
    // from this clip. The clip holds until the fish is finished and must be gone before the lid,
    // which rises above the body.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top + s * 0.08, s, bottom - top - s * 0.1);
    cairo_pattern_t* label = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    cairo_pattern_add_color_stop_rgb(label, 0, 0.86, 0.3, 0.5);
    // The brightest stop is at 0.3 as in the metal, so one highlight runs down the can through the
    // label.
    cairo_pattern_add_color_stop_rgb(label, 0.3, 1.0, 0.62, 0.76);
    cairo_pattern_add_color_stop_rgb(label, 1, 0.82, 0.26, 0.46);
    cairo_set_source(cr, label);
    cairo_fill(cr);
    cairo_pattern_destroy(label);
    // A fish on the label.
    double fy = (top + bottom) / 2 + s * 0.03;
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.03, fy);
    cairo_scale(cr, s * 0.15, s * 0.09);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The tail begins 0.02 s inside the oval of the body, so the two fill as one shape without a
    // gap.
    cairo_move_to(cr, cx + s * 0.1, fy);
    cairo_line_to(cr, cx + s * 0.2, fy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.2, fy + s * 0.08);
    cairo_close_path(cr);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_arc(cr, cx - s * 0.1, fy - s * 0.015, s * 0.018, 0, 2 * M_PI);
    SetColor(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
    // The lid with its ring pull.
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, w / 2, ey);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is dropped before the stroke, because the pen is scaled too: with it in force the
    // outline would be thick at the sides and thin at the top and bottom.
    cairo_restore(cr);
    FillVertical(cr, top - ey, top + ey, Hex(0xFFFFFF), Hex(0xA9B2C6), true);
    Stroke(cr, s * 0.03, kInk);
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.06, top);
    cairo_scale(cr, s * 0.1, s * 0.04);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Stroke(cr, s * 0.022, Hex(0x6A7290));
    c.Save(rel);
}

void ReviveCard(const std::string& rel, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double s = size;
    double x = s * 0.16, y = s * 0.1, w = s * 0.68, h = s * 0.8;
    SoftShadow(c, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, s * 0.1); }, 0, s * 0.03, int(s * 0.05), 0.4);
    RoundedRect(cr, x, y, w, h, s * 0.1);
    FillVertical(cr, y, y + h, Hex(0x8FE9FF), Hex(0x5A6CF0), true);
    Stroke(cr, s * 0.035, Hex(0x23306E));
    // Circuit traces.
    for (int k = 0; k < 3; ++k) {
        double ty = y + h * (0.22 + k * 0.28);
        cairo_move_to(cr, x + w * 0.1, ty);
        // The traces run to 0.3 of the width and the chip drawn later starts at 0.22, so it covers
        // their inner ends and they seem to come out from under it.
        cairo_line_to(cr, x + w * 0.3, ty);
        cairo_move_to(cr, x + w * 0.7, ty);
        cairo_line_to(cr, x + w * 0.9, ty);
        Stroke(cr, s * 0.02, Hex(0xFFFFFF, 0.5));
    }
    // The gold chip with a heart.
    double cw = w * 0.56, cx = x + (w - cw) / 2, cy = y + h * 0.28;
    RoundedRect(cr, cx, cy, cw, cw, s * 0.05);
    FillVertical(cr, cy, cy + cw, Hex(0xFFF09A), Hex(0xF0A020), true);
    Stroke(cr, s * 0.025, Hex(0x8A5408));
    // Here cx and cy are the top left corner of the square chip, not its centre, hence the added
    // halves.
    Glyph::Heart(cr, cx + cw / 2, cy + cw / 2 + s * 0.01, cw * 0.7);
    FillVertical(cr, cy, cy + cw, Hex(0xFF8FB0), Hex(0xE8305E), true);
    Stroke(cr, s * 0.018, Hex(0x86203F));
    Glyph::Star(cr, x + w * 0.86, y + h * 0.1, s * 0.08, s * 0.03, 4);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    c.Save(rel);
}

// A card showing a glyph: the skin and character item cards.
void ItemCard(const std::string& rel, int size, const Palette& p, const GlyphFn& g) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    double s = size, x = s * 0.14, y = s * 0.08, w = s * 0.72, h = s * 0.84;
    cairo_save(cr);
    // Turns the card about the middle of the picture by 0.08 radians, about 4.6 degrees
    // anticlockwise; rotating alone would swing it around the top left corner. The restore comes
    // before DrawGlyph, so the glyph stays upright.
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, -0.08);
    cairo_translate(cr, -s / 2, -s / 2);
    SoftShadow(c, [&](cairo_t* t) { RoundedRect(t, x, y, w, h, s * 0.1); }, 0, s * 0.03, int(s * 0.05), 0.4);
    RoundedRect(cr, x, y, w, h, s * 0.1);
    FillVertical(cr, y, y + h, p.top, p.bottom, true);
    Stroke(cr, s * 0.035, p.outline);
    RoundedRect(cr, x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.84, s * 0.07);
    Stroke(cr, s * 0.02, {1, 1, 1, 0.6});
    cairo_restore(cr);
    DrawGlyph(c, g, s / 2, s / 2, s * 0.42, {1, 1, 1}, p.outline);
    c.Save(rel);
}

void ToggleIcon(const std::string& rel, const GlyphFn& g, bool on) {
    const int size = 170;
    Canvas c(size, size);
    ButtonBody(c, 10, 6, 150, 150, 75, on ? Pal::Green : Pal::Grey);
    // The body spans 6 to 156, with its middle at 81. The glyph sits 5 higher because the lip
    // takes up the lower part of the button.
    DrawGlyph(c, g, 85, 76, 80, on ? Rgb{1, 1, 1} : Hex(0xEDEDF2), on ? Pal::Green.outline : Pal::Grey.outline);
    if (!on) {
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 45, 40);
        cairo_line_to(cr, 125, 112);
        Stroke(cr, 22, Hex(0x86203F));
        // The stroke above has used up the path, so the line is laid again for the narrower light
        // stroke, which leaves 5 of the dark one visible on both sides.
        cairo_move_to(cr, 45, 40);
        cairo_line_to(cr, 125, 112);
        Stroke(cr, 12, Hex(0xFF5C7A));
    }
    c.Save(rel);
}

void SmallIcons() {
    {
        Canvas c(128, 128);
        DrawGlyph(c, Glyph::Lock, 64, 66, 100, Hex(0xFFE066), kInk);
        c.Save("Sprites/UI/Icon/Lock.png");
    }
    {
        Canvas c(56, 56);
        cairo_arc(c.cr(), 28, 28, 22, 0, 2 * M_PI);
        FillRadial(c.cr(), 22, 20, 26, Hex(0xFF9A9A), Hex(0xE8202E), true);
        Stroke(c.cr(), 5, {1, 1, 1});
        c.Save("Sprites/UI/Icon/RedTip.png");
    }
    {
        // Rays behind an owned or newly won look.
        Canvas c(512, 512);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays at a pitch of 22.5 degrees, each 11.25 wide, so rays and gaps are equal
            // and close the circle. A different count needs both angles changed.
            double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
            cairo_move_to(cr, 256, 256);
            cairo_arc(cr, 256, 256, 250, a0, a1);
            cairo_close_path(cr);
        }
        FillRadial(cr, 256, 256, 250, Hex(0xFFF6C0, 0.9), Hex(0xFFD04A, 0));
        cairo_arc(cr, 256, 256, 180, 0, 2 * M_PI);
        FillRadial(cr, 256, 256, 180, Hex(0xFFFFFF, 0.8), Hex(0xFFF0A0, 0));
        c.Save("Sprites/UI/Icon/Light.png");
    }
    {
        Canvas c(220, 200);
        cairo_t* cr = c.cr();
        auto tri = [](cairo_t* t) {
            cairo_move_to(t, 110, 18);
            cairo_line_to(t, 200, 176);
            cairo_line_to(t, 20, 176);
            cairo_close_path(t);
        };
        Glow(c, tri, Hex(0xFF3040), 20, 0.7);
        tri(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillVertical(cr, 18, 176, Hex(0xFFE066), Hex(0xFF9A1E), true);
        Stroke(cr, 14, Hex(0x7A1A10));
        RoundedRect(cr, 98, 64, 24, 64, 12);
        cairo_arc(cr, 110, 150, 14, 0, 2 * M_PI);
        SetColor(cr, Hex(0x7A1A10));
        cairo_fill(cr);
        c.Save("Sprites/UI/Icon/Warning.png");
    }
    {
        Canvas c(110, 110);
        cairo_arc(c.cr(), 55, 55, 46, 0, 2 * M_PI);
        FillVertical(c.cr(), 9, 101, Pal::Green.top, Pal::Green.bottom, true);
        Stroke(c.cr(), 6, Pal::Green.outline);
        DrawGlyph(c, Glyph::Check, 55, 56, 64, {1, 1, 1}, Pal::Green.outline);
        c.Save("Sprites/UI/Icon/Have.png");
    }
    {
        Canvas c(110, 110);
        Glyph::Star(c.cr(), 55, 58, 48, 22, 5);
        cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
        FillVertical(c.cr(), 10, 100, Hex(0xFFF09A), Hex(0xF5A020), true);
        Stroke(c.cr(), 6, Hex(0x8A5408));
        c.Save("Sprites/UI/Icon/Star.png");
    }
    // Press marker: where the finger went down.
    {
        Canvas c(170, 170);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 85, 85, 70, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.25});
        cairo_fill_preserve(cr);
        Stroke(cr, 8, {1, 1, 1, 0.9});
        cairo_arc(cr, 85, 85, 16, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.95});
        cairo_fill(cr);
        c.Save("Sprites/UI/Icon/DownPos.png");
    }
    // The first-run hint under the player: press here, pull down. A ring
    // with a fingertip dot and two chevrons below, outlined so it reads on
    // a pale sky.
    {
        Canvas c(170, 170);
        cairo_t* cr = c.cr();
        const Rgb ink = Hex(0x3A2A6E), white{1, 1, 1, 0.95};
        cairo_arc(cr, 85, 50, 38, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1, 0.35});
        cairo_fill_preserve(cr);
        Stroke(cr, 10, ink);
        // The dark ring is 10 wide and this one 5, so 2.5 of dark remains on both sides of the
        // white. The chevrons below use 14 and 7 in the same way.
        cairo_arc(cr, 85, 50, 38, 0, 2 * M_PI);
        Stroke(cr, 5, white);
        cairo_arc(cr, 85, 50, 13, 0, 2 * M_PI);
        SetColor(cr, white);
        cairo_fill_preserve(cr);
        Stroke(cr, 4, ink);
        for (double y : {104.0, 132.0}) {
            cairo_move_to(cr, 62, y);
            cairo_line_to(cr, 85, y + 18);
            cairo_line_to(cr, 108, y);
            Stroke(cr, 14, ink);
            cairo_move_to(cr, 62, y);
            cairo_line_to(cr, 85, y + 18);
            cairo_line_to(cr, 108, y);
            Stroke(cr, 7, white);
        }
        c.Save("Sprites/UI/Icon/DownHoldPos.png");
    }
}

// ---- Buttons -------------------------------------------------------------

void Buttons(std::vector<Job>& jobs) {
    struct B {
        const char* name;
        int w, h;
        // Points at a palette with static lifetime, so it is still valid when the job runs long
        // after this function has returned.
        const Palette* p;
        GlyphFn g;
        double scale;
    };
    // Rows with a null glyph and scale 0 are blank bodies. The name becomes the file name, so it
    // must be unique in the table and must not be WheelFree, which the job after the loop writes.
    const std::vector<B> list = {
        {"Play", 520, 240, &Pal::Orange, Glyph::Play, 0.62},
        {"Resume", 380, 190, &Pal::Green, Glyph::Play, 0.6},
        {"Pause", 160, 160, &Pal::Blue, Glyph::Pause, 0.5},
        {"Home", 380, 190, &Pal::Blue, Glyph::Home, 0.6},
        {"HomeRound", 170, 170, &Pal::Blue, Glyph::Home, 0.55},
        {"Restart", 380, 190, &Pal::Orange, Glyph::Restart, 0.6},
        {"Settings", 170, 170, &Pal::Purple, Glyph::Gear, 0.55},
        {"Close", 130, 130, &Pal::Pink, Glyph::Close, 0.55},
        {"Rank", 170, 170, &Pal::Gold, Glyph::Rank, 0.55},
        {"Share", 170, 170, &Pal::Green, Glyph::Share, 0.55},
        {"Store", 170, 170, &Pal::Pink, Glyph::Store, 0.55},
        {"Gift", 170, 170, &Pal::Orange, Glyph::Gift, 0.55},
        {"Wheel", 170, 170, &Pal::Purple, Glyph::Wheel, 0.6},
        {"WheelLock", 170, 170, &Pal::Grey, Glyph::Wheel, 0.6},
        {"Back", 170, 170, &Pal::Blue, Glyph::Back, 0.55},
        {"Use", 320, 140, &Pal::Blue, Glyph::Check, 0.6},
        {"Buy", 320, 140, &Pal::Green, nullptr, 0},
        {"BuyGrey", 320, 140, &Pal::Grey, nullptr, 0},
        {"BlankOrange", 420, 170, &Pal::Orange, nullptr, 0},
        {"BlankGreen", 420, 170, &Pal::Green, nullptr, 0},
        {"BlankBlue", 420, 170, &Pal::Blue, nullptr, 0},
        {"BlankPink", 420, 170, &Pal::Pink, nullptr, 0},
        {"BlankGrey", 420, 170, &Pal::Grey, nullptr, 0},
    };
    // A copy, since the loop changes the scale of b and the table is const.
    for (B b : list) {
        // Applies to all buttons wider than high: Play goes from 0.62 to 0.744, while the square
        // ones keep the scale in the table.
        if (b.w > b.h) b.scale *= 1.2;  // pills: the glyph follows the height
        // Captures b by value because the job runs after both the loop variable and the table are
        // gone.
        jobs.push_back([b] { IconButton(std::string("Sprites/UI/Btn/") + b.name + ".png", b.w, b.h, *b.p, b.g, b.scale); });
    }
    // The free spin: the wheel button with a star badge.
    jobs.push_back([] {
        Canvas c(170, 170);
        ButtonBody(c, 10, 6, 150, 150, 75, Pal::Green);
        DrawGlyph(c, Glyph::Wheel, 85, 76, 100, {1, 1, 1}, Pal::Green.outline);
        // The badge reaches 165 on the right and 8 at the top, so with its outline it stays inside
        // the 170 pixel picture. The gradient below runs from 8 to 68, the star's own height.
        Glyph::Star(c.cr(), 135, 38, 30, 13, 5);
        cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
        FillVertical(c.cr(), 8, 68, Hex(0xFFF09A), Hex(0xF5A020), true);
        Stroke(c.cr(), 5, Hex(0x8A5408));
        c.Save("Sprites/UI/Btn/WheelFree.png");
    });
}
}  // namespace

// The wheel's frame around the centre slot and the pointer above it.
static void WheelArt() {
    {
        Canvas c(400, 400);
        auto frame = [](cairo_t* t) {
            RoundedRect(t, 24, 24, 352, 352, 46);
            cairo_set_line_width(t, 22);
        };
        // The path is stroked inside the function, so the glow follows the ring; a filled square
        // would also light up the slot in the middle. The width of 22 set by frame is for this
        // stroke, while the strokes below pass their own.
        Glow(c, [&](cairo_t* t) { frame(t); cairo_stroke(t); }, Hex(0xFFE27A), 16, 0.9);
        frame(c.cr());
        Stroke(c.cr(), 16, Hex(0xFFD040));
        RoundedRect(c.cr(), 24, 24, 352, 352, 46);
        Stroke(c.cr(), 5, Hex(0xFFFBE0));
        c.Save("Sprites/UI/Wheel/LightRing.png");
    }
    {
        Canvas c(90, 70);
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 8, 8);
        cairo_line_to(cr, 82, 8);
        cairo_line_to(cr, 45, 62);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillVertical(cr, 8, 62, Hex(0xFFE066), Hex(0xFF7A1E), true);
        Stroke(cr, 6, Hex(0x7A2A10));
        c.Save("Sprites/UI/Wheel/Mark.png");
    }
}

// Only queues work and draws nothing itself. Jobs may run at the same time and in any order, so a
// new one must not depend on a file or a result of another.
void AddUiJobs(std::vector<Job>& jobs) {
    jobs.push_back(WheelArt);
    jobs.push_back(StartBackground);
    jobs.push_back([] { SkyTile(1); });
    jobs.push_back([] { SkyTile(2); });
    jobs.push_back(Decorations);
    jobs.push_back(Logo);
    jobs.push_back(AppIcon);
    jobs.push_back([] { Panel("Sprites/UI/Panel/Panel.png", 920, 1240); });
    jobs.push_back([] { Panel("Sprites/UI/Panel/PanelSmall.png", 840, 640); });
    jobs.push_back(Ribbon);
    jobs.push_back(TipPanel);
    jobs.push_back(Bars);
    jobs.push_back([] { Coin("Sprites/UI/Icon/Coin.png", 128); });
    jobs.push_back([] { CatCan("Sprites/UI/Icon/CatCan.png", 128); });
    jobs.push_back([] { ReviveCard("Sprites/UI/Icon/ReviveCard.png", 128); });
    // Star takes two radii where a GlyphFn gets one size across, so this adapter halves s for the
    // outer radius and uses 0.22 s for the inner one.
    jobs.push_back([] { ItemCard("Sprites/UI/Icon/SkinCard.png", 128, Pal::Pink, [](cairo_t* t, double x, double y, double s) { Glyph::Star(t, x, y, s * 0.5, s * 0.22); }); });
    jobs.push_back([] { ItemCard("Sprites/UI/Icon/AnimalCard.png", 128, Pal::Blue, Glyph::Paw); });
    jobs.push_back([] { ToggleIcon("Sprites/UI/Icon/MusicOn.png", Glyph::Note, true); });
    jobs.push_back([] { ToggleIcon("Sprites/UI/Icon/MusicOff.png", Glyph::Note, false); });
    jobs.push_back([] { ToggleIcon("Sprites/UI/Icon/SoundOn.png", Glyph::Speaker, true); });
    jobs.push_back([] { ToggleIcon("Sprites/UI/Icon/SoundOff.png", Glyph::Speaker, false); });
    jobs.push_back(SmallIcons);
    Buttons(jobs);
    // In-world pickups, larger than the icons.
    jobs.push_back([] { Coin("Sprites/Items/Coin.png", 160); });
    // The pickups are drawn again at their own size by the functions used for the icons, so they
    // stay sharp, and a change to one of those functions shows in both places.
    jobs.push_back([] { CatCan("Sprites/Items/CatCan.png", 160); });
    jobs.push_back([] { ReviveCard("Sprites/Items/ReviveCard.png", 180); });
}
