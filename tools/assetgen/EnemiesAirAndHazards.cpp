// The enemies that fly or fall, and the hazards at the screen's edges: the
// patrolling bat, the drifting wisp, the rising lava band with its flames and
// the falling spiked ball. Pictures are centred on their colliders.
#include <cmath>

#include "EnemyKit.h"
#include "Jobs.h"

using namespace EnemyKit;

namespace {

// ---- FlyPartrol: a bat (collider 0.9 x 0.5) --------------------------------

// wing: -1 up .. 1 down.
void Bat(cairo_t* cr, double wing) {
    const Rgb fur = Hex(0x5A4A8A), membrane = Hex(0x8C78C8);
    const double bob = -wing * 4;
    cairo_translate(cr, 0, bob);
    for (int k : {-1, 1}) {
        double tipX = k * 74, tipY = wing * 34 - 6;
        double midX = k * 46, midY = wing * 22 - 14;
        cairo_move_to(cr, k * 14, -8);
        cairo_curve_to(cr, k * 28, -20 + wing * 6, midX, midY - 8, tipX, tipY);
        // Scalloped trailing edge back to the body.
        double bx = k * 16, by = 8;
        for (int s = 1; s <= 3; ++s) {
            double t0 = (s - 1) / 3.0, t1 = s / 3.0;
            double x1 = tipX + (bx - tipX) * t1, y1 = tipY + (by - tipY) * t1;
            double mx = tipX + (bx - tipX) * (t0 + t1) / 2, my = tipY + (by - tipY) * (t0 + t1) / 2 - 9;
            cairo_curve_to(cr, mx, my, mx, my, x1, y1);
        }
        cairo_close_path(cr);
        Shade(cr, membrane, -40, 40);
        // Finger bones.
        for (int f = 0; f < 2; ++f) {
            double t = 0.4 + f * 0.3;
            cairo_move_to(cr, midX * 0.5, midY * 0.5 - 6);
            cairo_line_to(cr, tipX + (bx - tipX) * t, tipY + (by - tipY) * t - 6);
            Stroke(cr, 3, fur.Darker(0.2));
        }
    }
    // Ears, body, face.
    for (int k : {-1, 1}) {
        cairo_move_to(cr, k * 4, -16);
        cairo_line_to(cr, k * 18, -40);
        cairo_line_to(cr, k * 22, -10);
        cairo_close_path(cr);
        Shade(cr, fur, -40, -10, 4);
        cairo_move_to(cr, k * 9, -16);
        cairo_line_to(cr, k * 17, -32);
        cairo_line_to(cr, k * 19, -14);
        cairo_close_path(cr);
        Fill(cr, Hex(0xFF9EC0));
    }
    Ellipse(cr, 0, 0, 24, 21);
    Shade(cr, fur, -21, 21);
    Ellipse(cr, -2, 6, 13, 10);
    Fill(cr, fur.Lighter(0.3));
    Eye(cr, -9, -4, 7.5, 0.4, -0.5);
    Eye(cr, 7, -4, 7, -0.4, -0.5);
    Blush(cr, -15, 6, 4.5, 3);
    for (int k : {-1, 1}) {  // fangs
        cairo_move_to(cr, -3 + k * 4 - 2.5, 10);
        cairo_line_to(cr, -3 + k * 4, 16);
        cairo_line_to(cr, -3 + k * 4 + 2.5, 10);
        cairo_close_path(cr);
        SetColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        Stroke(cr, 1.5, kOutline);
    }
}

void FlyPartrol() {
    const double wings[4] = {-1, 0, 1, 0};
    for (const char* set : {"Idle", "Move"})
        Frames("FlyPartrol", set, 4, 160, 112, 80, 58, [&](Canvas& c, int i) { Bat(c.cr(), wings[i]); });
}

// ---- Ghost: a wisp (collider 0.7 x 0.7) -----------------------------------

void Wisp(Canvas& c, double phase, double bob) {
    cairo_t* cr = c.cr();
    auto body = [&](cairo_t* t) {
        cairo_move_to(t, -34, -4 + bob);
        cairo_arc(t, -4, -6 + bob, 30, M_PI, 2 * M_PI);
        cairo_curve_to(t, 28, 8 + bob, 34, 18 + bob, 50 + 4 * std::sin(phase), 24 + bob);
        // A wavy hem trailing to the right (behind it).
        const double hemX[6] = {30, 16, 4, -10, -22, -34};
        for (int k = 0; k < 6; ++k) {
            double y = 30 + bob + ((k % 2) ? -6 : 4) * std::cos(phase + k);
            cairo_line_to(t, hemX[k], y);
        }
        cairo_close_path(t);
    };
    // The glow is painted in picture space: undo the origin shift for it.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    Glow(c, [&](cairo_t* t) {
        cairo_translate(t, 64, 64);
        body(t);
    }, Hex(0x8FE8FF), 16, 0.9);
    cairo_restore(cr);
    body(cr);
    FillVertical(cr, -36 + bob, 30 + bob, Hex(0xFFFFFF), Hex(0xBFEFFF), true);
    Stroke(cr, 4.5, Hex(0x4A5A9A));
    Ellipse(cr, -24, -22 + bob, 7, 4, -0.5);
    Fill(cr, {1, 1, 1, 0.9});
    Eye(cr, -20, -6 + bob, 8, 0.35, -0.5);
    Eye(cr, -2, -7 + bob, 7.5, -0.35, -0.5);
    Blush(cr, -26, 6 + bob, 5, 3.5);
    Ellipse(cr, -12, 10 + bob, 4.5, 5.5);
    Shade(cr, Hex(0x5A3A7A), 4 + bob, 16 + bob, 2.5);
    // Sparks shed from the tail.
    for (int k = 0; k < 2; ++k) {
        double x = 40 + k * 12 + std::sin(phase + k) * 3, y = 2 + k * 12 + bob;
        cairo_arc(cr, x, y, 3 - k, 0, 2 * M_PI);
        Fill(cr, Hex(0xDFF8FF, 0.9));
    }
}

void Ghost() {
    Frames("Ghost", "Idle", 4, 128, 128, 64, 64,
           [](Canvas& c, int i) { Wisp(c, i * M_PI / 2, 3 * std::sin(i * M_PI / 2)); });
    Frames("Ghost", "Move", 4, 128, 128, 64, 64,
           [](Canvas& c, int i) { Wisp(c, i * M_PI / 2 + 0.8, 2 * std::sin(i * M_PI / 2 + 1)); });
}

// ---- BottomKill: a rising band of grumpy lava, with flames -----------------

// Tall enough to fill the screen below the surface while it rises to the
// player; the scene keeps its top 150 px above the enemy's centre.
void LavaBand() {
    const int W = 1080, H = 1000;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // The surface waves divide the width, so the band could be tiled.
    auto surface = [&](cairo_t* t, double y0, double amp) {
        cairo_move_to(t, 0, y0);
        for (int x = 0; x <= W; x += 10) cairo_line_to(t, x, y0 + amp * std::sin(x * 2 * M_PI / 270.0));
        cairo_line_to(t, W, H);
        cairo_line_to(t, 0, H);
        cairo_close_path(t);
    };
    Glow(c, [&](cairo_t* t) { surface(t, 20, 8); }, Hex(0xFF8A2A), 24, 0.9);
    surface(cr, 20, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 12, 0, H);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.86, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 0.08, 1, 0.5, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 0.22, 0.82, 0.2, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.08, 0.2);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 7);
    SetColor(cr, Hex(0x7A1A22));
    cairo_stroke(cr);
    // A bright rim under the surface.
    cairo_move_to(cr, 0, 32);
    for (int x = 0; x <= W; x += 10) cairo_line_to(cr, x, 32 + 8 * std::sin(x * 2 * M_PI / 270.0));
    Stroke(cr, 6, Hex(0xFFF2B0, 0.8));
    // Bubbles and cooling crust.
    const double bubbles[][3] = {{90, 120, 16}, {230, 200, 11}, {330, 96, 9},  {760, 110, 14}, {880, 210, 12},
                                 {990, 130, 9}, {470, 250, 10}, {640, 240, 13}, {150, 420, 12}, {820, 380, 10},
                                 {400, 520, 9}, {980, 560, 11}, {600, 700, 8},  {260, 760, 10}, {860, 820, 9}};
    for (auto& b : bubbles) {
        Ellipse(cr, b[0], b[1], b[2], b[2]);
        FillRadial(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.3, b[2], Hex(0xFFF2B0), Hex(0xFF9A2A), true);
        Stroke(cr, 3.5, Hex(0x7A1A22));
    }
    const double crust[][3] = {{160, 250, 40}, {400, 170, 30}, {960, 270, 46}, {700, 190, 26},
                               {560, 420, 44}, {120, 620, 36}, {900, 680, 40}, {420, 880, 38}};
    for (auto& r : crust) {
        Ellipse(cr, r[0], r[1], r[2], r[2] * 0.45, 0.1);
        Shade(cr, Hex(0x5A2A3A), r[1] - r[2] * 0.45, r[1] + r[2] * 0.45, 4);
        cairo_move_to(cr, r[0] - r[2] * 0.5, r[1]);
        cairo_line_to(cr, r[0] - r[2] * 0.1, r[1] - r[2] * 0.15);
        cairo_line_to(cr, r[0] + r[2] * 0.4, r[1] + r[2] * 0.05);
        Stroke(cr, 3, Hex(0xFF9A2A));
    }
    // A grumpy face in the middle so it reads as a foe, not scenery.
    for (int k : {-1, 1}) {
        Eye(cr, 540 + k * 70, 120, 30, k * -0.32, 0, -0.4);
    }
    cairo_move_to(cr, 490, 196);
    cairo_curve_to(cr, 515, 176, 565, 176, 590, 196);
    Stroke(cr, 9, Hex(0x7A1A22));
    Blush(cr, 440, 172, 20, 10);
    Blush(cr, 640, 172, 20, 10);
    c.Save("Sprites/Enemy/BottomKill/Idle/0.png");
}

// A flame flickering up from the band's edge; its base is near the bottom.
void Flames() {
    Frames("BottomKill", "Flame", 4, 80, 120, 40, 112, [](Canvas& c, int i) {
        cairo_t* cr = c.cr();
        const double height[4] = {100, 84, 106, 90}, sway[4] = {-6, 4, 8, -2};
        auto flame = [&](double w, double h, double s) {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, -w * 1.2, -2, -w * 0.9, -h * 0.55, s, -h);
            cairo_curve_to(cr, w * 0.9, -h * 0.55, w * 1.2, -2, 0, 0);
            cairo_close_path(cr);
        };
        flame(30, height[i], sway[i]);
        FillVertical(cr, -height[i], 0, Hex(0xFFB03A), Hex(0xF0402A), true);
        Stroke(cr, 4.5, Hex(0x7A1A22));
        flame(17, height[i] * 0.62, sway[i] * 0.6);
        FillVertical(cr, -height[i] * 0.62, 0, Hex(0xFFFBD0), Hex(0xFFD23A));
    });
}

// ---- TopKill: a falling spiked ball (collider 1 x 1) ----------------------

void SpikeBall(Canvas& c, double turn) {
    cairo_t* cr = c.cr();
    const Rgb steel = Hex(0x6A7090), spike = Hex(0xD6DAEA);
    for (int k = 0; k < 8; ++k) {
        double a = turn + k * M_PI / 4;
        auto at = [&](double r, double da) { return std::pair{std::cos(a + da) * r, std::sin(a + da) * r}; };
        auto [lx, ly] = at(36, -0.3);
        auto [tx, ty] = at(66, 0);
        auto [rx, ry] = at(36, 0.3);
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, tx, ty);
        cairo_line_to(cr, rx, ry);
        cairo_close_path(cr);
        Shade(cr, spike, -66, 66, 4);
    }
    Ellipse(cr, 0, 0, 44, 44);
    FillRadial(cr, -14, -16, 60, steel.Lighter(0.45), steel.Darker(0.2), true);
    Stroke(cr, 5, kOutline);
    Ellipse(cr, -18, -24, 10, 6, -0.6);
    Fill(cr, {1, 1, 1, 0.6});
    // Eyes looking down at where it falls, and gritted teeth.
    Eye(cr, -15, -4, 11, 0.4, -0.1, 0.8);
    Eye(cr, 15, -4, 11, -0.4, 0.1, 0.8);
    RoundedRect(cr, -17, 16, 34, 14, 5);
    SetColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Stroke(cr, 3.5, kOutline);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * 8.5, 17);
        cairo_line_to(cr, k * 8.5, 29);
    }
    cairo_move_to(cr, -16, 23);
    cairo_line_to(cr, 16, 23);
    Stroke(cr, 2.5, kOutline);
}

void TopKill() {
    Frames("TopKill", "Move", 4, 144, 144, 72, 72,
           [](Canvas& c, int i) { SpikeBall(c, i * M_PI / 16); });
}

}  // namespace

void AddAirAndHazardEnemyJobs(std::vector<Job>& jobs) {
    for (auto f : {FlyPartrol, Ghost, LavaBand, Flames, TopKill}) jobs.push_back(f);
}
