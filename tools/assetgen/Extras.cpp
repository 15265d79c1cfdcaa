// Small pieces of the play field and the reward screens: the rope texture,
// each animal's trail particle and the two card-opening animations.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Glyphs.h"
#include "Jobs.h"
#include "Kit.h"

namespace {
// Same value as EnemyKit::kOutline but a separate constant, so changing one leaves the other as it
// was.
const Rgb kInk = Hex(0x3A2352);

// A twisted rope, seamless from its left edge to its right edge.
void Rope() {
    const int w = 128, h = 32;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 3, w, h - 6);
    FillVertical(cr, 3, h - 3, Hex(0xE8B07A), Hex(0x9A5E32), true);
    // The fill kept its path; without this the band's rectangle would be stroked along with the
    // first strand.
    cairo_new_path(cr);
    // Diagonal strands, spaced to divide the width.
    for (int i = -1; i <= 4; ++i) {
        // Strands repeat every 32 pixels, four to the 128-pixel width. Strand 0 loses half its pen
        // past the left edge, and strand 4, starting at x = 128, paints that half at the right
        // edge, so tiles join.
        double x = i * 32.0;
        cairo_move_to(cr, x, 3);
        cairo_curve_to(cr, x + 10, 10, x + 14, 22, x + 26, h - 3);
        Stroke(cr, 4, Hex(0x7A4422, 0.8));
        cairo_move_to(cr, x + 6, 4);
        cairo_curve_to(cr, x + 14, 10, x + 16, 16, x + 20, 20);
        Stroke(cr, 2.5, Hex(0xFFE2B8, 0.7));
    }
    // Drawn last to cover the strand ends, and as two open lines because a closed outline would
    // leave a vertical bar at each joint.
    cairo_move_to(cr, 0, 3);
    cairo_line_to(cr, w, 3);
    cairo_move_to(cr, 0, h - 3);
    cairo_line_to(cr, w, h - 3);
    Stroke(cr, 3, Hex(0x5A3018));
    c.Save("Sprites/Field/Rope.png");
}

// Trail particles: a fish for the cat, a bone for the dog, a bubble for the
// frog, cheese for the mouse.
void Trails() {
    {
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        // Takes its context as a parameter because the glow and the picture itself trace the same
        // shape. The tail starts at x = 66, inside the body's right end at 72, so the two join
        // with no gap.
        auto fish = [](cairo_t* t) {
            cairo_save(t);
            cairo_translate(t, 42, 48);
            cairo_scale(t, 30, 18);
            cairo_arc(t, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(t);
            cairo_move_to(t, 66, 48);
            cairo_line_to(t, 88, 30);
            cairo_line_to(t, 88, 66);
            cairo_close_path(t);
        };
        Glow(c, fish, Hex(0xFFFFFF), 10, 0.7);
        fish(cr);
        FillVertical(cr, 28, 68, Hex(0xBFE6FF), Hex(0x5AA8F0), true);
        Stroke(cr, 4, kInk);
        cairo_arc(cr, 28, 44, 4, 0, 2 * M_PI);
        SetColor(cr, kInk);
        cairo_fill(cr);
        c.Save("Sprites/Trail/Cat.png");
    }
    {
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        auto bone = [](cairo_t* t) {
            RoundedRect(t, 24, 40, 48, 16, 8);
            for (int k : {-1, 1})
                for (int j : {-1, 1}) {
                    cairo_new_sub_path(t);
                    cairo_arc(t, 48 + k * 26, 48 + j * 9, 11, 0, 2 * M_PI);
                }
        };
        Glow(c, bone, Hex(0xFFFFFF), 10, 0.7);
        bone(cr);
        // The two knobs at each end sit 18 apart with radius 11, so they overlap; the winding rule
        // keeps the overlap filled. The stroke goes first and the fill hides its inner half,
        // leaving one outline around the whole bone.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Stroke(cr, 7, kInk, true);
        FillVertical(cr, 30, 66, Hex(0xFFFFFF), Hex(0xE8DCC8), false);
        c.Save("Sprites/Trail/Dog.png");
    }
    {
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 48, 48, 34, 0, 2 * M_PI);
        FillRadial(cr, 48, 48, 34, Hex(0xC8FFF0, 0.15), Hex(0x7FE0FF, 0.6), true);
        Stroke(cr, 4, Hex(0xFFFFFF, 0.9));
        cairo_arc(cr, 48, 48, 24, M_PI * 1.1, M_PI * 1.45);
        Stroke(cr, 5, Hex(0xFFFFFF, 0.9));
        c.Save("Sprites/Trail/Frog.png");
    }
    {
        Canvas c(96, 96);
        cairo_t* cr = c.cr();
        auto wedge = [](cairo_t* t) {
            cairo_move_to(t, 14, 70);
            cairo_line_to(t, 82, 70);
            cairo_line_to(t, 82, 42);
            cairo_line_to(t, 20, 28);
            cairo_close_path(t);
        };
        Glow(c, wedge, Hex(0xFFFFFF), 10, 0.7);
        wedge(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillVertical(cr, 28, 70, Hex(0xFFF09A), Hex(0xF5B83A), true);
        Stroke(cr, 4, Hex(0x8A5408));
        for (auto [x, y, r] : {std::tuple{40.0, 56.0, 6.0}, {62, 60, 4}, {64, 48, 3.5}}) {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            SetColor(cr, Hex(0xE09A20));
            cairo_fill(cr);
        }
        c.Save("Sprites/Trail/Mouse.png");
    }
}

// A card turns around once, glows and bursts into sparkles.
void CardAnimation(const std::string& folder, const Palette& p, bool paw) {
    const int frames = 12, size = 256;
    for (int i = 0; i < frames; ++i) {
        Canvas c(size, size);
        cairo_t* cr = c.cr();
        double t = i / double(frames - 1);
        // The card shows its back while the cosine is negative, t between 0.175 and 0.525, which
        // is frames 2 to 5. From frame 8 (t = 0.73) the min holds it at 1, facing out.
        double turn = std::cos(std::min(t / 0.7, 1.0) * 2 * M_PI);  // one full turn, then it faces out
        double grow = 1 + 0.15 * std::sin(t * M_PI);
        // Reaches 1 at t = 0.625. The rays first appear in frame 2, where it is 0.29, as frame 1
        // gives only 0.15.
        double glow = std::min(1.0, t * 1.6);
        // Rays grow behind it.
        if (glow > 0.2) {
            cairo_save(cr);
            cairo_translate(cr, 128, 128);
            cairo_rotate(cr, t * 1.2);
            for (int r = 0; r < 12; ++r) {
                double a0 = r * M_PI / 6, a1 = a0 + M_PI / 12;
                cairo_move_to(cr, 0, 0);
                cairo_arc(cr, 0, 0, 126 * glow, a0, a1);
                cairo_close_path(cr);
            }
            FillRadial(cr, 0, 0, 126 * glow, Hex(0xFFF6C0, 0.8 * glow), Hex(0xFFD04A, 0));
            cairo_restore(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, 128, 128);
        // Squeezing the width by the cosine gives the turn. The 0.06 floor keeps the card a thin
        // sliver when edge-on and the matrix invertible, since cairo fails on a zero scale.
        cairo_scale(cr, std::max(0.06, std::fabs(turn)) * grow, grow);
        bool back = turn < 0;
        RoundedRect(cr, -62, -84, 124, 168, 18);
        FillVertical(cr, -84, 84, back ? p.bottom : p.top, back ? p.top : p.bottom, true);
        Stroke(cr, 7, p.outline);
        RoundedRect(cr, -50, -72, 100, 144, 12);
        Stroke(cr, 4, {1, 1, 1, 0.6});
        if (!back) {
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            if (paw)
                Glyph::Paw(cr, 0, 0, 80);
            else
                Glyph::Star(cr, 0, 4, 44, 19, 5);
            SetColor(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            Stroke(cr, 4, p.outline);
        } else {
            Glyph::Star(cr, 0, 0, 20, 8, 4);
            SetColor(cr, {1, 1, 1, 0.8});
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // Sparkles fly out in the last frames.
        if (t > 0.6) {
            // k runs from 0.09 in frame 7 to 1 in frame 11. By then a star lies 120 from the
            // centre with radius 6, so it reaches 126 and stays inside the 128-pixel half width.
            double k = (t - 0.6) / 0.4;
            for (int s = 0; s < 8; ++s) {
                double a = s * M_PI / 4 + 0.3;
                double d = 70 + k * 50;
                Glyph::Star(cr, 128 + std::cos(a) * d, 128 + std::sin(a) * d, 12 * (1 - k * 0.5), 4, 4);
                SetColor(cr, {1, 1, 1, 1 - k * 0.6});
                cairo_fill(cr);
            }
        }
        c.Save("Sprites/UI/" + folder + "/" + std::to_string(i) + ".png");
    }
}
}  // namespace

void AddExtraJobs(std::vector<Job>& jobs) {
    jobs.push_back(Rope);
    jobs.push_back(Trails);
    // The palette is named inside the lambda, so it is read when the job runs, not when it is
    // queued. The two card jobs write to separate folders, so they can run at once.
    jobs.push_back([] { CardAnimation("CardAni", Pal::Pink, false); });
    jobs.push_back([] { CardAnimation("CardAni2", Pal::Blue, true); });
}
