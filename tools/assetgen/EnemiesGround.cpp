// The enemies that stand on rope lines: the standing hedgehog, the patrolling
// ladybug, the big horned brute, the rushing rhino and the hopping slime.
// Each picture's origin is the middle of its collider's bottom edge, where
// the feet meet the rope.
#include <cmath>

#include "EnemyKit.h"
#include "Jobs.h"

using namespace EnemyKit;

namespace {

// ---- Standup: a grumpy hedgehog (collider 0.8 x 0.8) ----------------------

struct HogPose {
    double breathe = 0;  // 0..1 puffs the coat up
    double step = 0;     // -1..1 swings the feet
    double bob = 0;      // body lift in pixels
    double look = -0.5;
    double spikes = 0;   // phase of the spikes' quiver
};

void Hedgehog(cairo_t* cr, const HogPose& p) {
    const Rgb coat = Hex(0x7A4E9A), skin = Hex(0xF2C48C);
    // Feet under everything.
    for (int k : {-1, 1}) {
        double fx = k * 17 + k * p.step * 5, fy = -4 - (k * p.step > 0 ? std::abs(p.step) * 4 : 0);
        Ellipse(cr, fx, fy, 12, 6.5);
        Shade(cr, skin.Darker(0.12), fy - 6, fy + 6, 3.5);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -p.bob);
    cairo_scale(cr, 1 + 0.02 * p.breathe, 1 + 0.05 * p.breathe);
    const double cx = 2, cy = -38, rx = 42, ry = 33;
    // Coat: a zigzag of spikes over the back and the top, closed through the body.
    cairo_move_to(cr, cx, cy);
    for (int k = 0; k < 10; ++k) {
        double a = (200 + k * 19) * M_PI / 180;
        double tip = 1.34 + 0.06 * std::sin(p.spikes + k * 1.7);
        cairo_line_to(cr, cx + std::cos(a - 0.15) * rx * 0.96, cy + std::sin(a - 0.15) * ry * 0.96);
        cairo_line_to(cr, cx + std::cos(a) * rx * tip, cy + std::sin(a) * ry * tip);
        cairo_line_to(cr, cx + std::cos(a + 0.15) * rx * 0.96, cy + std::sin(a + 0.15) * ry * 0.96);
    }
    cairo_close_path(cr);
    Shade(cr, coat.Darker(0.15), cy - ry * 1.4, cy + ry);
    Ellipse(cr, cx, cy, rx, ry);
    Shade(cr, coat, cy - ry, cy + ry);
    // A few light quills on the coat.
    for (int k = 0; k < 4; ++k) {
        double x = cx + 2 + k * 10, y = cy - 16 + (k % 2) * 9;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 7, y - 7);
        Stroke(cr, 3, coat.Lighter(0.4));
    }
    // The face on the front (left), with a pointed snout.
    cairo_move_to(cr, -8, cy - 26);
    cairo_curve_to(cr, -30, cy - 26, -40, cy - 14, -54, cy + 2);
    cairo_curve_to(cr, -56, cy + 8, -50, cy + 12, -44, cy + 12);
    cairo_curve_to(cr, -36, cy + 30, -10, cy + 34, 4, cy + 22);
    cairo_curve_to(cr, 10, cy + 4, 6, cy - 20, -8, cy - 26);
    cairo_close_path(cr);
    Shade(cr, skin, cy - 26, cy + 32);
    Ellipse(cr, -55, cy + 4, 6.5, 5.5);
    Fill(cr, Hex(0x2A1B3D));
    Ellipse(cr, -57, cy + 2, 2, 1.6);
    Fill(cr, {1, 1, 1, 0.8});
    Eye(cr, -30, cy - 8, 9, 0.35, p.look);
    Eye(cr, -10, cy - 9, 8.5, -0.35, p.look);
    Blush(cr, -24, cy + 10, 7, 4.5);
    // A small frown.
    cairo_move_to(cr, -44, cy + 18);
    cairo_curve_to(cr, -40, cy + 13, -34, cy + 13, -30, cy + 18);
    Stroke(cr, 3.5, kOutline);
    cairo_restore(cr);
}

void Standup() {
    Frames("Standup", "Idle", 4, 128, 128, 64, 104, [](Canvas& c, int i) {
        HogPose p;
        p.breathe = 0.5 - 0.5 * std::cos(i * M_PI / 2);
        p.spikes = i * M_PI / 2;
        p.look = i == 2 ? -0.1 : -0.5;
        Hedgehog(c.cr(), p);
    });
    Frames("Standup", "Move", 4, 128, 128, 64, 104, [](Canvas& c, int i) {
        HogPose p;
        p.step = std::sin(i * M_PI / 2 + M_PI / 4) * 1.4;
        p.bob = i % 2 ? 3 : 0;
        p.spikes = i * 1.3;
        p.look = -0.8;
        Hedgehog(c.cr(), p);
    });
}

// ---- Partrol: a ladybug on six legs (collider 0.95 x 0.6) -----------------

void Ladybug(cairo_t* cr, double phase, double antenna) {
    const Rgb shell = Hex(0xF2484E), dark = Hex(0x3B3452);
    // Legs, alternating in two sets of three.
    for (int k = 0; k < 3; ++k) {
        double x = -14 + k * 24, swing = 7 * std::sin(phase + k * M_PI);
        cairo_move_to(cr, x, -12);
        cairo_line_to(cr, x + swing, -2 - std::max(0.0, std::sin(phase + k * M_PI)) * 4);
        Stroke(cr, 6, kOutline);
    }
    double bob = 1.5 * std::abs(std::sin(phase));
    cairo_translate(cr, 0, -bob);
    // Belly, then the dome of the shell cut flat above it.
    Ellipse(cr, 12, -14, 44, 10);
    Shade(cr, dark, -24, -4, 4);
    cairo_save(cr);
    cairo_rectangle(cr, -80, -120, 180, 108);
    cairo_clip(cr);
    Ellipse(cr, 12, -22, 48, 34);
    Shade(cr, shell, -56, -12);
    // Spots and a gloss.
    const double spots[][3] = {{-10, -36, 7}, {14, -46, 8}, {36, -30, 7}, {12, -24, 6}, {44, -46, 5}};
    for (auto& s : spots) {
        Ellipse(cr, s[0], s[1], s[2], s[2] * 0.9);
        Fill(cr, dark);
    }
    cairo_arc(cr, 8, -28, 34, M_PI * 1.12, M_PI * 1.42);
    Stroke(cr, 6, {1, 1, 1, 0.55});
    cairo_restore(cr);
    // Antennae, then the head.
    for (int k = 0; k < 2; ++k) {
        double bx = -44 + k * 12, tx = -58 + k * 18 + antenna * 3, ty = -60 - k * 2 + antenna * 2;
        cairo_move_to(cr, bx, -36);
        cairo_curve_to(cr, bx - 4, -48, tx + 6, ty + 6, tx, ty);
        Stroke(cr, 4, kOutline);
        Ellipse(cr, tx, ty, 5, 5);
        Shade(cr, shell, ty - 5, ty + 5, 3);
    }
    Ellipse(cr, -40, -22, 20, 18);
    Shade(cr, dark, -40, -4);
    Eye(cr, -50, -25, 8, 0.4, -0.6);
    Eye(cr, -33, -26, 7.5, -0.4, -0.6);
    Blush(cr, -50, -12, 6, 3.5);
    cairo_move_to(cr, -58, -10);
    cairo_curve_to(cr, -55, -13, -51, -13, -48, -10);
    Stroke(cr, 3, Hex(0xFFE0EA));
}

void Partrol() {
    Frames("Partrol", "Idle", 2, 144, 112, 72, 86, [](Canvas& c, int i) { Ladybug(c.cr(), 0, i ? 1 : -1); });
    Frames("Partrol", "Move", 4, 144, 112, 72, 86,
           [](Canvas& c, int i) { Ladybug(c.cr(), i * M_PI / 2, std::sin(i * M_PI / 2)); });
}

// ---- BigStandUp: a big horned brute (collider 1.4 x 1.45) -----------------

struct BrutePose {
    double breathe = 0, arms = 0, lean = 0, bob = 0;
    double footLift[2] = {0, 0};
};

void Brute(cairo_t* cr, const BrutePose& p) {
    const Rgb fur = Hex(0x9A66E0), belly = Hex(0xD9C2FF), horn = Hex(0xFFF0C8);
    for (int k = 0; k < 2; ++k) {
        double fx = (k ? 34 : -34), fy = -10 - p.footLift[k];
        Ellipse(cr, fx, fy, 28, 13);
        Shade(cr, fur.Darker(0.3), fy - 13, fy + 13);
        for (int t = -1; t <= 1; ++t) {
            Ellipse(cr, fx - 20 + t * 2, fy + 2 + t * 4, 4, 3);
            Fill(cr, horn);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -p.bob);
    cairo_rotate(cr, p.lean);
    cairo_scale(cr, 1 - 0.015 * p.breathe, 1 + 0.035 * p.breathe);
    // Arms behind the body's edge.
    for (int k : {-1, 1}) {
        double ax = k * 66, ay = -66 + k * p.arms * 5;
        Ellipse(cr, ax, ay, 16, 26, k * 0.35 + p.arms * 0.1);
        Shade(cr, fur.Darker(0.08), ay - 26, ay + 26);
    }
    // Horns.
    for (int k : {-1, 1}) {
        cairo_move_to(cr, k * 26, -126);
        cairo_curve_to(cr, k * 40, -146, k * 52, -150, k * 58, -164);
        cairo_curve_to(cr, k * 66, -146, k * 58, -124, k * 44, -112);
        cairo_close_path(cr);
        Shade(cr, horn, -164, -112);
    }
    // The furry body with tufts on top.
    for (int k = -1; k <= 1; ++k) {
        Ellipse(cr, k * 20, -134 + std::abs(k) * 6, 16, 14);
        Shade(cr, fur, -150, -120);
    }
    Ellipse(cr, 0, -72, 68, 68);
    Shade(cr, fur, -140, -4);
    Ellipse(cr, -8, -50, 44, 38);
    Fill(cr, belly.Alpha(0.9));
    // Face, turned left.
    Eye(cr, -40, -98, 14, 0.32, -0.5);
    Eye(cr, -6, -100, 13, -0.32, -0.5);
    Blush(cr, -50, -74, 9, 5.5);
    Blush(cr, 12, -76, 8, 5);
    cairo_move_to(cr, -54, -64);
    cairo_curve_to(cr, -40, -50, -4, -48, 10, -62);
    cairo_curve_to(cr, -6, -58, -38, -58, -54, -64);
    cairo_close_path(cr);
    Shade(cr, Hex(0x8A2050), -66, -48, 4);
    for (int k : {-1, 1}) {  // underbite fangs
        double fx = -22 + k * 18;
        cairo_move_to(cr, fx - 6, -56);
        cairo_line_to(cr, fx, -72);
        cairo_line_to(cr, fx + 6, -56);
        cairo_close_path(cr);
        Shade(cr, Hex(0xFFFFFF), -72, -56, 3);
    }
    cairo_restore(cr);
}

void BigStandUp() {
    Frames("BigStandUp", "Idle", 4, 200, 200, 100, 172, [](Canvas& c, int i) {
        BrutePose p;
        p.breathe = 0.5 - 0.5 * std::cos(i * M_PI / 2);
        p.arms = std::sin(i * M_PI / 2);
        Brute(c.cr(), p);
    });
    Frames("BigStandUp", "Move", 4, 200, 200, 100, 172, [](Canvas& c, int i) {
        BrutePose p;
        p.lean = -0.06;
        p.footLift[0] = i == 1 ? 12 : 0;
        p.footLift[1] = i == 3 ? 12 : 0;
        p.bob = i % 2 ? 5 : 0;
        p.arms = i < 2 ? 1 : -1;
        Brute(c.cr(), p);
    });
}

// ---- RushOut: a charging rhino (collider 1.1 x 0.8) -----------------------

struct RhinoPose {
    double gallop = 0;   // leg phase
    bool running = false;
    double crouch = 0;   // 0..1 lowers the head for the wind-up
    double bob = 0, shake = 0;
    int snort = 0;       // 0 none, 1 small, 2 big puff from the nose
};

void Rhino(cairo_t* cr, const RhinoPose& p) {
    const Rgb hide = Hex(0x8D9CC4), horn = Hex(0xFFF0C8);
    cairo_translate(cr, p.shake, 0);
    // Legs: front pair and back pair swing against each other when running.
    const double legX[4] = {-24, -8, 30, 46};
    for (int k = 0; k < 4; ++k) {
        double swing = p.running ? 9 * std::sin(p.gallop + (k < 2 ? 0 : M_PI) + (k % 2) * 0.6) : 0;
        double lift = p.running ? std::max(0.0, std::sin(p.gallop + (k < 2 ? 0 : M_PI))) * 5 : 0;
        RoundedRect(cr, legX[k] - 7 + swing * 0.4, -24 - lift, 15, 24, 6);
        Shade(cr, hide.Darker(k % 2 ? 0.22 : 0.1), -24, 0, 4);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -p.bob + p.crouch * 6);
    Ellipse(cr, 14, -40, 48, 30);
    Shade(cr, hide, -70, -10);
    // Skin folds on the back and a curly tail.
    for (int k = 0; k < 3; ++k) {
        double x = 18 + k * 11;
        cairo_move_to(cr, x, -64 + k * 2);
        cairo_curve_to(cr, x + 4, -56, x + 4, -48, x + 1, -42);
        Stroke(cr, 3, hide.Darker(0.25));
    }
    cairo_move_to(cr, 60, -46);
    cairo_curve_to(cr, 72, -50, 74, -36, 66, -34);
    Stroke(cr, 4, kOutline);
    // Head, lowered in the wind-up.
    cairo_translate(cr, -30, -44);
    cairo_rotate(cr, -0.22 * p.crouch);
    Ellipse(cr, 10, -14, 7, 10, 0.4);  // ear
    Shade(cr, hide.Darker(0.1), -24, -4, 3.5);
    Ellipse(cr, 0, 0, 28, 24);
    Shade(cr, hide, -24, 24);
    // Horns on the snout: a big one and a small one.
    cairo_move_to(cr, -26, -2);
    cairo_curve_to(cr, -32, -16, -38, -26, -42, -38);
    cairo_curve_to(cr, -28, -30, -18, -18, -14, -6);
    cairo_close_path(cr);
    Shade(cr, horn, -38, -2);
    cairo_move_to(cr, -10, -14);
    cairo_line_to(cr, -14, -30);
    cairo_line_to(cr, -2, -18);
    cairo_close_path(cr);
    Shade(cr, horn, -30, -14, 3.5);
    Ellipse(cr, -18, 10, 17, 13);
    Shade(cr, hide.Lighter(0.3), -3, 23, 4);
    for (int k = 0; k < 2; ++k) {
        Ellipse(cr, -28 + k * 9, 8, 2.5, 3.2);
        Fill(cr, kOutline);
    }
    Eye(cr, 0, -6, 9, 0.45, -0.6);
    Blush(cr, 6, 8, 6, 4);
    if (p.snort) Puff(cr, -42, 16, p.snort == 2 ? 13 : 8, Hex(0xF4F2FF), 0.85);
    cairo_restore(cr);
}

void RushOut() {
    Frames("RushOut", "Idle", 2, 160, 128, 80, 104, [](Canvas& c, int i) {
        RhinoPose p;
        p.snort = i ? 1 : 0;
        p.bob = i ? 1 : 0;
        Rhino(c.cr(), p);
    });
    Frames("RushOut", "Move", 4, 160, 128, 80, 104, [](Canvas& c, int i) {
        cairo_t* cr = c.cr();
        // Dust kicked up behind (to the right).
        Puff(cr, 60 + i * 4, -10, 9 + (i % 2) * 3, Hex(0xE8DCC8), 0.8);
        RhinoPose p;
        p.running = true;
        p.gallop = i * M_PI / 2;
        p.bob = i % 2 ? 3 : 0;
        Rhino(cr, p);
    });
    // The wind-up before it charges back: head down, pawing, steam and dust.
    Frames("RushOut", "Wind", 3, 160, 128, 80, 104, [](Canvas& c, int i) {
        cairo_t* cr = c.cr();
        RhinoPose p;
        p.crouch = 1;
        p.shake = (i - 1) * 2.5;
        p.snort = 2;
        Rhino(cr, p);
        // Dust from the pawing hind feet.
        for (int k = 0; k < 2; ++k)
            Puff(cr, 48 + k * 20 + i * 3, -8 - k * 6, 9 + 3 * ((i + k) % 2), Hex(0xE8DCC8), 0.85);
        // An anger mark above the head: four bent strokes around a gap.
        const double mx = -6, my = -90 + (i % 2) * 2;
        for (int q = 0; q < 4; ++q) {
            double sx = q % 2 ? 1 : -1, sy = q < 2 ? -1 : 1;
            cairo_move_to(cr, mx + sx * 3, my + sy * 9);
            cairo_curve_to(cr, mx + sx * 3, my + sy * 4, mx + sx * 4, my + sy * 3, mx + sx * 9, my + sy * 3);
        }
        Stroke(cr, 3.5, Hex(0xF0405E));
    });
}

// ---- Follow: a hopping slime (collider 0.8 x 0.75) ------------------------

struct SlimePose {
    double w = 84, h = 62;  // body size
    double lean = 0, lift = 0;
    double open = 1;        // eye opening
    bool splash = false, drips = false;
};

void Slime(cairo_t* cr, const SlimePose& p) {
    const Rgb goo = Hex(0x8EDC4A);
    // Ground shadow stays on the rope.
    Ellipse(cr, 0, -2, p.w * 0.45, 5);
    Fill(cr, Hex(0x2A1B3D, p.lift > 0 ? 0.12 : 0.2));
    if (p.splash)
        for (int k : {-1, 1}) {
            Ellipse(cr, k * (p.w * 0.5 + 4), -16, 5, 4.5);
            Shade(cr, goo, -21, -11, 3);
            Ellipse(cr, k * (p.w * 0.5 - 4), -30, 3.5, 3.5);
            Shade(cr, goo, -34, -26, 3);
        }
    cairo_save(cr);
    cairo_translate(cr, 0, -p.lift);
    cairo_rotate(cr, p.lean);
    const double w = p.w / 2, h = p.h;
    auto body = [&] {
        cairo_move_to(cr, -w, -4);
        cairo_curve_to(cr, -w, -h * 0.62, -w * 0.55, -h, 0, -h);
        cairo_curve_to(cr, w * 0.55, -h, w, -h * 0.62, w, -4);
        cairo_curve_to(cr, w * 0.5, 2, -w * 0.5, 2, -w, -4);
        cairo_close_path(cr);
    };
    // The little tip on top, then the jelly.
    cairo_move_to(cr, -6, -h + 3);
    cairo_curve_to(cr, -4, -h - 8, 4, -h - 14, 10, -h - 16);
    cairo_curve_to(cr, 8, -h - 8, 8, -h - 2, 6, -h + 3);
    cairo_close_path(cr);
    Shade(cr, goo, -h - 16, -h + 3, 4);
    body();
    FillVertical(cr, -h, 0, goo.Lighter(0.3), goo.Darker(0.12), true);
    Stroke(cr, 4.5, kOutline);
    // Bubbles and the gloss.
    Ellipse(cr, w * 0.4, -h * 0.3, 5, 5);
    Ellipse(cr, w * 0.62, -h * 0.55, 3, 3);
    Fill(cr, goo.Lighter(0.55));
    Ellipse(cr, -w * 0.45, -h * 0.74, w * 0.16, h * 0.1, -0.6);
    Fill(cr, {1, 1, 1, 0.8});
    // Face on the front (left).
    double fy = -h * 0.48;
    Eye(cr, -w * 0.46, fy, 9, 0.38, -0.5, 0, p.open);
    Eye(cr, -w * 0.02, fy - 1, 8.5, -0.38, -0.5, 0, p.open);
    Blush(cr, -w * 0.62, fy + 12, 6, 4);
    cairo_move_to(cr, -w * 0.42, fy + 14);
    cairo_line_to(cr, -w * 0.3, fy + 10);
    cairo_line_to(cr, -w * 0.2, fy + 14);
    cairo_line_to(cr, -w * 0.08, fy + 10);
    Stroke(cr, 3.5, kOutline);
    if (p.drips)
        for (int k : {-1, 1}) {  // drops shaken off by the leap
            double x = k * w * 0.3, y = 10 + (k > 0 ? 6 : 0);
            cairo_move_to(cr, x, y - 6);
            cairo_curve_to(cr, x + 4, y - 1, x + 4, y + 4, x, y + 4);
            cairo_curve_to(cr, x - 4, y + 4, x - 4, y - 1, x, y - 6);
            cairo_close_path(cr);
            Shade(cr, goo, y - 6, y + 4, 2.5);
        }
    cairo_restore(cr);
}

void Follow() {
    Frames("Follow", "Idle", 4, 128, 144, 64, 109, [](Canvas& c, int i) {
        SlimePose p;
        double s = std::sin(i * M_PI / 2);
        p.w = 84 + 4 * s;
        p.h = 62 - 4 * s;
        Slime(c.cr(), p);
    });
    Frames("Follow", "Move", 4, 128, 144, 64, 109, [](Canvas& c, int i) {
        SlimePose p;
        const double w[4] = {94, 84, 76, 84}, h[4] = {52, 62, 70, 62};
        p.w = w[i];
        p.h = h[i];
        p.lean = i == 2 ? -0.1 : -0.04;
        Slime(c.cr(), p);
    });
    // The crouch before the leap: flattened and trembling, eyes narrowed.
    Frames("Follow", "Wait", 2, 128, 144, 64, 109, [](Canvas& c, int i) {
        SlimePose p;
        p.w = 102 + i * 3;
        p.h = 44 - i * 2;
        p.open = 0.65;
        cairo_translate(c.cr(), i ? 1.5 : -1.5, 0);
        Slime(c.cr(), p);
    });
    Frames("Follow", "Jump", 1, 128, 144, 64, 109, [](Canvas& c, int) {
        SlimePose p;
        p.w = 62;
        p.h = 86;
        p.lift = 6;
        p.drips = true;
        Slime(c.cr(), p);
    });
    Frames("Follow", "Down", 1, 128, 144, 64, 109, [](Canvas& c, int) {
        SlimePose p;
        p.w = 108;
        p.h = 40;
        p.splash = true;
        Slime(c.cr(), p);
    });
}

}  // namespace

void AddGroundEnemyJobs(std::vector<Job>& jobs) {
    for (auto f : {Standup, Partrol, BigStandUp, RushOut, Follow}) jobs.push_back(f);
}
