// The player's looks: four animals with four looks each, every look with the
// frame sets the player animation plays (idle loops, aiming, jump, fall,
// death), plus one still picture per look.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Glyphs.h"
#include "Jobs.h"

namespace {
enum class Kind { Cat, Dog, Frog, Mouse };
// None comes first, so it has the value zero. Slots left out of a look's extras list are
// zero-filled and therefore read as None. Moving another value to the front would give that extra
// to nearly every look.
enum class Extra { None, Scarf, BowBell, Robot, Spots, Cap, Cape, Flower, Headphones, Crown, Ribbon, Goggles, Wizard, Stripes };

// A look is pure data: kind picks the shapes, the colours and extras dress them. The drawing
// functions test these fields and never change them, so one Look can serve every frame set.
struct Look {
    Kind kind;
    // Becomes a directory name in the path that Frame builds, so it has to be unique per look or
    // two looks would write over each other's frames.
    const char* folder;
    // The accent has no fixed part. It colours whatever the extra needs: stripes, scarf, cap,
    // cape, the dog's spots and ears, or the middle of the flower.
    Rgb body, belly, accent, tail;
    Extra extras[3];
    // Asks for a real extra only. has(Extra::None) is true for any look with a free slot, so it
    // can't be used to test for a plain look.
    bool has(Extra e) const { return extras[0] == e || extras[1] == e || extras[2] == e; }
};

// The position in this table is the id: AddAnimalJobs walks it by index and Still names its
// picture after it, so entry 5 becomes Sprites/Skins/5.png. Reordering rows renumbers the stills,
// while the frame folders follow the folder field.
const Look kLooks[16] = {
    {Kind::Cat, "Animal_Cat1Sprite", Hex(0xFFB45C), Hex(0xFFF1DC), Hex(0xE07A2A), Hex(0xFFB45C), {Extra::Stripes}},
    {Kind::Cat, "Animal_Cat2Sprite", Hex(0xB8C2D6), Hex(0xFFFFFF), Hex(0x3D8BFF), Hex(0x8F9AB3), {Extra::Scarf}},
    {Kind::Cat, "Animal_Cat3Sprite", Hex(0x4A4560), Hex(0xFFFFFF), Hex(0xF0405E), Hex(0x4A4560), {Extra::BowBell}},
    {Kind::Cat, "Animal_Cat4Sprite", Hex(0xE4ECF7), Hex(0x9FE9FF), Hex(0x39D6FF), Hex(0xC9D6EA), {Extra::Robot}},
    {Kind::Dog, "Animal_Dog1Sprite", Hex(0xD89A5E), Hex(0xFFF1DC), Hex(0x8A5A36), Hex(0xD89A5E), {}},
    {Kind::Dog, "Animal_Dog2Sprite", Hex(0xFAFAFF), Hex(0xFFFFFF), Hex(0x2E2E3A), Hex(0xFAFAFF), {Extra::Spots}},
    {Kind::Dog, "Animal_Dog3Sprite", Hex(0xFFCF6E), Hex(0xFFF5DA), Hex(0x3F7BE8), Hex(0xFFCF6E), {Extra::Cap}},
    {Kind::Dog, "Animal_Dog4Sprite", Hex(0x8D98AE), Hex(0xFFFFFF), Hex(0xE8304E), Hex(0x8D98AE), {Extra::Cape}},
    {Kind::Frog, "Animal_Frog1Sprite", Hex(0x7CD860), Hex(0xE9FFC8), Hex(0x3E9A3A), Hex(0x7CD860), {}},
    {Kind::Frog, "Animal_Frog2Sprite", Hex(0xFF9CC8), Hex(0xFFE8F3), Hex(0xFFE14A), Hex(0xFF9CC8), {Extra::Flower}},
    {Kind::Frog, "Animal_Frog3Sprite", Hex(0x5CB8FF), Hex(0xDDF3FF), Hex(0x2A2A48), Hex(0x5CB8FF), {Extra::Spots, Extra::Headphones}},
    {Kind::Frog, "Animal_Frog4Sprite", Hex(0xFFD23F), Hex(0xFFF6C8), Hex(0xE0487A), Hex(0xFFD23F), {Extra::Crown}},
    {Kind::Mouse, "Animal_Mouse1Sprite", Hex(0xAEB4C4), Hex(0xF3F0F6), Hex(0xFF9EB8), Hex(0xFF9EB8), {}},
    {Kind::Mouse, "Animal_Mouse2Sprite", Hex(0xFFFFFF), Hex(0xFFEFF5), Hex(0xFF5C8A), Hex(0xFFB3C8), {Extra::Ribbon}},
    {Kind::Mouse, "Animal_Mouse3Sprite", Hex(0xB07A52), Hex(0xF5DEC4), Hex(0x5A8A3A), Hex(0xE8A08A), {Extra::Goggles}},
    {Kind::Mouse, "Animal_Mouse4Sprite", Hex(0xA58BE8), Hex(0xEDE4FF), Hex(0x3B2C8C), Hex(0xD9A8FF), {Extra::Wizard}},
};

enum class Eyes { Open, Closed, Happy, Dead, Wide };
enum class Arms { Down, Up, Wave, Back, Flail };

// The defaults describe a relaxed standing figure, which is what Still draws. Each frame set
// starts from a fresh Pose and sets only what differs, so a changed default shows up in every set
// that leaves that field alone.
struct Pose {
    // The turn is about the point between the feet, since Draw has its origin there. The higher a
    // part sits, the further it moves.
    double lean = 0;          // radians, positive leans right
    // Scales about the ground line, so a squashed body sinks toward the feet instead of shrinking
    // in mid-air. The feet themselves are drawn outside this scale and keep their shape.
    double sx = 1, sy = 1;    // squash and stretch
    double lift = 0;          // body above the feet
    double feetSpread = 1;    // 1 standing; more when crouched
    double feetLift = 0;      // feet tucked up (jump)
    double look = 0;          // pupils left (-1) .. right (1)
    double tail = 0;          // tail swing, -1..1
    double ears = 0;          // ear twitch, -1..1
    double spin = 0;          // whole-figure rotation (death)
    double flatten = 0;       // 0..1, lying flat at the end of the death
    double shadow = 1;        // ground-shadow size (smaller in the air)
    // An angle in radians, read only when arms is Wave. The raised paw travels on a small circle
    // by this angle.
    double wave = 0;          // arm waving phase
    Eyes eyes = Eyes::Open;
    Arms arms = Arms::Down;
    bool mouthOpen = false;
    bool stars = false;       // dizzy stars around the head
    double starPhase = 0;
};

const Rgb kOutline = Hex(0x3A2352);

// Adds an ellipse to the current path without painting it. The scale is undone before returning,
// so a later stroke keeps an even width, while the path survives because cairo_restore leaves it
// alone. The new sub-path stops cairo from joining the arc to an earlier point, so several
// ellipses can be collected and filled in one go. Neither radius may be zero, as cairo rejects a
// scale that can't be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double rot = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path with a top-lit gradient of c and outlines it.
void Shade(cairo_t* cr, const Rgb& c, double y0, double y1, double width = 5) {
    FillVertical(cr, y0, y1, c.Lighter(0.25), c.Darker(0.08), true);
    Stroke(cr, width, kOutline);
}

// Draws the line twice, first wide in the outline colour and then narrower in c. The extra 9
// leaves a border of 4.5 on each side: an arm of width 15 lies on a stroke of 24. The path is
// built again because the first stroke uses it up.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Rgb& c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(cr, w + 9, kOutline);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(cr, w, c);
}

// The root stays fixed and the sway grows toward the tip. For the cat a full swing gives sw = 14,
// which moves the tip by 14 * 1.6 = 22.4 either way. Draw calls this before the body, which then
// hides the root.
void Tail(cairo_t* cr, const Look& L, const Pose& p) {
    double sw = p.tail * 14;
    switch (L.kind) {
        case Kind::Cat: {
            // Kept as a lambda so the outline and the colour pass trace exactly the same curve;
            // each Stroke consumes the path.
            auto path = [&] {
                cairo_move_to(cr, -24, -34);
                cairo_curve_to(cr, -70, -30, -82 + sw, -70, -62 + sw * 1.6, -108);
            };
            path();
            Stroke(cr, 24, kOutline);
            path();
            Stroke(cr, 15, L.tail);
            // Tip.
            Ellipse(cr, -62 + sw * 1.6, -110, 9, 9);
            // Robot and striped cats get an accent-coloured tip. The others get a lighter shade of
            // the tail, so the tip still stands out when tail and body share a colour.
            SetColor(cr, L.has(Extra::Robot) ? L.accent : (L.has(Extra::Stripes) ? L.accent : L.tail.Lighter(0.2)));
            cairo_fill(cr);
            break;
        }
        case Kind::Dog: {
            cairo_move_to(cr, -26, -44);
            cairo_curve_to(cr, -48, -50, -56 + sw, -66, -52 + sw * 1.5, -88);
            Stroke(cr, 22, kOutline);
            cairo_move_to(cr, -26, -44);
            cairo_curve_to(cr, -48, -50, -56 + sw, -66, -52 + sw * 1.5, -88);
            Stroke(cr, 13, L.tail);
            break;
        }
        case Kind::Mouse: {
            auto path = [&] {
                cairo_move_to(cr, -22, -26);
                cairo_curve_to(cr, -70, -10, -96, -30 + sw, -88 + sw, -72);
                // The last two points carry no sway, so the tip of the mouse's tail stays put
                // while the bend below it moves.
                cairo_curve_to(cr, -84 + sw, -90, -70, -94, -64, -86);
            };
            path();
            Stroke(cr, 12, kOutline);
            path();
            Stroke(cr, 6, L.tail);
            break;
        }
        case Kind::Frog: break;
    }
}

// Works in unsquashed coordinates, so only feetSpread and feetLift move the feet. A crouch with
// feetSpread 1.3 puts them 26 units from the middle, and feetLift 20 raises their centre from -8
// to -28, since y grows downward.
void Feet(cairo_t* cr, const Look& L, const Pose& p) {
    double spread = 20 * p.feetSpread, y = -8 - p.feetLift;
    for (int k : {-1, 1}) {
        if (L.kind == Kind::Frog) {
            // Webbed feet: three toes.
            double fx = k * (spread + 6);
            Ellipse(cr, fx, y, 20, 9);
            Shade(cr, L.body.Darker(0.05), y - 9, y + 9, 4.5);
            for (int t = -1; t <= 1; ++t) {
                // The k * 4 shifts all three toes outward on their own side, so the two feet
                // mirror each other.
                Ellipse(cr, fx + t * 12 + k * 4, y + 4, 6, 5);
                Shade(cr, L.body.Darker(0.05), y, y + 9, 3.5);
            }
        } else {
            Ellipse(cr, k * spread, y, 16, 10);
            Shade(cr, L.has(Extra::Robot) ? Hex(0x9AA6BE) : L.body.Darker(0.04), y - 10, y + 10, 4.5);
        }
    }
}

// The pose is not needed here, because squash and lean reach the body through the transform Draw
// has already set. The circle runs from -90 to -10, the same range as its gradient.
void Body(cairo_t* cr, const Look& L, const Pose&) {
    Ellipse(cr, 0, -50, 40, 40);
    Shade(cr, L.body, -90, -10);
    Ellipse(cr, 0, -44, 25, 26);
    SetColor(cr, L.belly);
    cairo_fill(cr);
    if (L.has(Extra::Robot)) {
        // Chest panel with a heart light.
        RoundedRect(cr, -18, -64, 36, 30, 8);
        FillVertical(cr, -64, -34, Hex(0x3A3F7A), Hex(0x23244A), true);
        Stroke(cr, 3, kOutline);
        Glyph::Heart(cr, 0, -49, 20);
        SetColor(cr, Hex(0xFF5C8A));
        cairo_fill(cr);
    }
    // Spots mean different things per kind: solid patches on the dog, half-see-through freckles on
    // the frog. Both ellipses go into one path and are painted by a single fill.
    if (L.has(Extra::Spots) && L.kind == Kind::Dog) {
        Ellipse(cr, 22, -62, 9, 8);
        Ellipse(cr, -26, -34, 7, 6);
        SetColor(cr, L.accent);
        cairo_fill(cr);
    }
    if (L.has(Extra::Spots) && L.kind == Kind::Frog) {
        Ellipse(cr, 26, -56, 6, 6);
        Ellipse(cr, -28, -40, 5, 5);
        SetColor(cr, L.accent.Alpha(0.7));
        cairo_fill(cr);
    }
}

// Each arm runs from a fixed shoulder at (±30, -66) to a hand point chosen by the pose, with a paw
// drawn over its end. Draw calls this at one of two moments, depending on whether the figure is
// waving.
void Arms_(cairo_t* cr, const Look& L, const Pose& p) {
    Rgb c = L.has(Extra::Robot) ? Hex(0xC9D6EA) : L.body;
    for (int k : {-1, 1}) {
        double sx = k * 30, sy = -66, ex = k * 44, ey = -36;
        switch (p.arms) {
            case Arms::Down: ex = k * 44; ey = -36; break;
            case Arms::Up: ex = k * 50; ey = -112; break;
            case Arms::Back: ex = k * 50; ey = -50; break;
            // The sides differ on purpose of the pose: the right hand ends at -86 and the left at
            // -102, which makes the flailing look uneven.
            case Arms::Flail: ex = k * 56; ey = -96 + (k > 0 ? 10 : -6); break;
            // Only the right arm waves, circling with radius 6 around (70, -104). The left one
            // hangs exactly as in Down.
            case Arms::Wave:
                if (k > 0) {
                    ex = 70 + 6 * std::sin(p.wave);
                    ey = -104 + 6 * std::cos(p.wave);
                } else {
                    ex = -44;
                    ey = -36;
                }
                break;
        }
        Limb(cr, sx, sy, ex, ey, 15, c);
        Ellipse(cr, ex, ey, 10, 10);
        SetColor(cr, c.Lighter(0.1));
        cairo_fill(cr);
    }
}

// The shoulder points stay fixed while the hem swings with the tail, by up to 10 units. It has to
// be drawn before everything else on the figure; the collar and clasp that hold it come later, in
// Neck.
void Cape(cairo_t* cr, const Look& L, const Pose& p) {
    double sw = p.tail * 10;
    cairo_move_to(cr, -34, -86);
    cairo_curve_to(cr, -62, -60, -74 + sw, -30, -76 + sw, 2);
    cairo_curve_to(cr, -40 + sw, 12, 40 + sw, 12, 76 + sw, 2);
    cairo_curve_to(cr, 74 + sw, -30, 62, -60, 34, -86);
    cairo_close_path(cr);
    Shade(cr, L.accent, -86, 8);
    // The lining shows at the hem.
    cairo_move_to(cr, -70 + sw, -2);
    cairo_curve_to(cr, -36 + sw, 8, 36 + sw, 8, 70 + sw, -2);
    Stroke(cr, 5, Hex(0xFFD54A));
}

// Draws only ears that belong behind the head, so it must run before Head, which covers their
// lower edges. Dogs are handled by FloppyEars and frogs have none, so both fall to the default
// case.
void Ears(cairo_t* cr, const Look& L, const Pose& p) {
    double tw = p.ears * 0.12;
    switch (L.kind) {
        case Kind::Cat:
            for (int k : {-1, 1}) {
                cairo_save(cr);
                cairo_translate(cr, k * 36, -150);
                // Only the right ear twitches: ears = 1 turns it from 0.18 to 0.30 radians while
                // the left stays at 0.18. Drawing around the ear's own origin makes the turn pivot
                // near its base.
                cairo_rotate(cr, k * (0.18 + (k > 0 ? tw : 0)));
                cairo_move_to(cr, -22, 14);
                cairo_line_to(cr, -4, -34);
                cairo_curve_to(cr, 0, -38, 4, -38, 8, -34);
                cairo_line_to(cr, 24, 14);
                cairo_close_path(cr);
                Shade(cr, L.body, -36, 14);
                cairo_move_to(cr, -11, 8);
                cairo_line_to(cr, 2, -22);
                cairo_line_to(cr, 14, 8);
                cairo_close_path(cr);
                SetColor(cr, L.has(Extra::Robot) ? L.accent : Hex(0xFF9EC0));
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        case Kind::Mouse:
            for (int k : {-1, 1}) {
                double ex = k * 50, ey = -158 - (k > 0 ? p.ears * 4 : 0);
                Ellipse(cr, ex, ey, 32, 30);
                Shade(cr, L.body, ey - 30, ey + 30);
                Ellipse(cr, ex, ey + 2, 20, 18);
                SetColor(cr, Hex(0xFFB3C8));
                cairo_fill(cr);
            }
            break;
        default: break;
    }
}

void FloppyEars(cairo_t* cr, const Look& L, const Pose& p) {
    // Dog ears hang over the sides of the head, drawn after it.
    for (int k : {-1, 1}) {
        // The opposite signs cancel against the k in the angle, so both ears swing the same way.
        // With ears = 1 the right one goes from 0.35 to 0.45 and the left from -0.35 to -0.25.
        double sw = (k > 0 ? p.ears : -p.ears) * 0.1;
        Ellipse(cr, k * 56, -120, 17, 32, k * (0.35 + sw));
        Shade(cr, L.has(Extra::Spots) ? L.accent : L.body.Darker(0.32), -150, -90);
    }
}

// Draws one eye of size r at the given centre; Head calls it twice, with 12 for frogs and 11 for
// the rest. The pupil moves only for Open and Wide, so look has no effect on closed, happy or dead
// eyes.
void EyeAt(cairo_t* cr, double x, double y, double r, const Pose& p, const Look& L) {
    switch (p.eyes) {
        case Eyes::Open:
        case Eyes::Wide: {
            bool wide = p.eyes == Eyes::Wide;
            // The robot has one glowing eye for both Open and Wide. The break leaves the switch,
            // so neither the wide nor the normal eye is painted over it.
            if (L.has(Extra::Robot)) {
                Ellipse(cr, x, y, r * 1.05, r * 1.05);
                SetColor(cr, L.accent.Alpha(0.35));
                cairo_fill(cr);
                Ellipse(cr, x + p.look * 2, y, r * 0.75, r * 0.75);
                SetColor(cr, Hex(0xB9FFF0));
                cairo_fill(cr);
                break;
            }
            if (wide) {
                Ellipse(cr, x, y, r, r * 1.1);
                SetColor(cr, {1, 1, 1});
                cairo_fill_preserve(cr);
                Stroke(cr, 3, kOutline);
                Ellipse(cr, x + p.look * 3, y, r * 0.4, r * 0.45);
                SetColor(cr, kOutline);
                cairo_fill(cr);
                break;
            }
            Ellipse(cr, x + p.look * 3, y, r * 0.78, r);
            SetColor(cr, Hex(0x2A1B3D));
            cairo_fill(cr);
            Ellipse(cr, x + p.look * 3 - r * 0.25, y - r * 0.35, r * 0.3, r * 0.32);
            SetColor(cr, {1, 1, 1});
            cairo_fill(cr);
            // The second, smaller highlight needs no colour call: a fill clears the path but keeps
            // the source, so it is still white.
            Ellipse(cr, x + p.look * 3 + r * 0.25, y + r * 0.35, r * 0.14, r * 0.14);
            cairo_fill(cr);
            break;
        }
        case Eyes::Closed:
            // The control points lie below the ends, so the lid sags. Happy uses the same
            // construction with the control points above, which gives an arch.
            cairo_move_to(cr, x - r * 0.8, y + 2);
            cairo_curve_to(cr, x - r * 0.3, y + r * 0.6, x + r * 0.3, y + r * 0.6, x + r * 0.8, y + 2);
            Stroke(cr, 4.5, L.has(Extra::Robot) ? Hex(0xB9FFF0) : kOutline);
            break;
        case Eyes::Happy:
            cairo_move_to(cr, x - r * 0.8, y + r * 0.3);
            cairo_curve_to(cr, x - r * 0.3, y - r * 0.7, x + r * 0.3, y - r * 0.7, x + r * 0.8, y + r * 0.3);
            Stroke(cr, 4.5, L.has(Extra::Robot) ? Hex(0xB9FFF0) : kOutline);
            break;
        case Eyes::Dead:
            // Puts both diagonals into one path, k = 1 falling and k = -1 rising, and the single
            // stroke after the loop paints the cross.
            for (int k : {-1, 1}) {
                cairo_move_to(cr, x - r * 0.7, y - k * r * 0.7);
                cairo_line_to(cr, x + r * 0.7, y + k * r * 0.7);
            }
            // On the robot's dark visor the marks glow instead.
            Stroke(cr, 4.5, L.has(Extra::Robot) ? Hex(0xB9FFF0) : kOutline);
            break;
    }
}

// The hairs start 5 units apart near the nose and end 9 apart, so they fan out. The -3 tilts the
// whole set slightly upward toward the tips.
void Whiskers(cairo_t* cr, double y) {
    for (int k : {-1, 1})
        for (int w = -1; w <= 1; ++w) {
            cairo_move_to(cr, k * 34, y + w * 5);
            cairo_line_to(cr, k * 62, y - 3 + w * 9);
            Stroke(cr, 2.5, kOutline.Alpha(0.8));
        }
}

// Dead eyes force the open mouth whatever mouthOpen says, and make it flatter, 5 instead of 8. The
// frog never gets here, since Head draws its wide mouth itself.
void Mouth(cairo_t* cr, const Look& L, const Pose& p, double y) {
    if (p.mouthOpen || p.eyes == Eyes::Dead) {
        Ellipse(cr, 0, y + 5, 8, p.eyes == Eyes::Dead ? 5 : 8);
        SetColor(cr, Hex(0x8A2040));
        cairo_fill_preserve(cr);
        Stroke(cr, 3, kOutline);
        if (L.kind == Kind::Dog) {
            Ellipse(cr, 0, y + 10, 5, 4);
            SetColor(cr, Hex(0xFF7FA0));
            cairo_fill(cr);
        }
        return;
    }
    // The little "w" mouth.
    cairo_move_to(cr, -10, y);
    cairo_curve_to(cr, -8, y + 7, -2, y + 7, 0, y + 1);
    cairo_curve_to(cr, 2, y + 7, 8, y + 7, 10, y);
    Stroke(cr, 3.5, kOutline);
}

void Head(cairo_t* cr, const Look& L, const Pose& p) {
    const bool frog = L.kind == Kind::Frog;
    // Hat repeats this height for everything worn on the head. The two values have to change
    // together or hats and goggles drift off the face.
    const double hy = -118;
    if (frog) {
        // Eye domes sit on top of the wide head.
        for (int k : {-1, 1}) {
            Ellipse(cr, k * 30, hy - 36, 24, 22);
            Shade(cr, L.body, hy - 58, hy - 14);
        }
        // Painted over the domes, so their lower parts vanish into the head. The whites of the
        // eyes must therefore come after it, in the next loop.
        Ellipse(cr, 0, hy, 66, 44);
        Shade(cr, L.body, hy - 44, hy + 44);
        for (int k : {-1, 1}) {
            Ellipse(cr, k * 30, hy - 36, 18, 16);
            SetColor(cr, {1, 1, 1});
            cairo_fill(cr);
            EyeAt(cr, k * 30, hy - 36, 12, p, L);
        }
        if (L.has(Extra::Spots)) {
            Ellipse(cr, -36, hy + 8, 6, 5);
            Ellipse(cr, 42, hy - 2, 5, 5);
            Ellipse(cr, 10, hy - 22, 4, 4);
            SetColor(cr, L.accent.Alpha(0.7));
            cairo_fill(cr);
        }
        // Wide smile.
        if (p.mouthOpen || p.eyes == Eyes::Dead) {
            Ellipse(cr, 0, hy + 16, 18, 9);
            SetColor(cr, Hex(0x8A2040));
            cairo_fill_preserve(cr);
            Stroke(cr, 3.5, kOutline);
        } else {
            cairo_move_to(cr, -34, hy + 8);
            cairo_curve_to(cr, -14, hy + 26, 14, hy + 26, 34, hy + 8);
            Stroke(cr, 4, kOutline);
        }
        for (int k : {-1, 1}) {
            Ellipse(cr, k * 46, hy + 14, 10, 6);
            SetColor(cr, Hex(0xFF7FA8, 0.55));
            cairo_fill(cr);
        }
        // Nostrils.
        for (int k : {-1, 1}) {
            Ellipse(cr, k * 6, hy - 4, 2.2, 2.2);
            SetColor(cr, kOutline);
            cairo_fill(cr);
        }
        // The frog is finished here. Nothing below applies to it, so a new face detail meant for
        // all kinds has to be added in both halves.
        return;
    }

    Ellipse(cr, 0, hy, 60, 52);
    Shade(cr, L.body, hy - 52, hy + 52);
    // Three short marks on the forehead, 14 units apart, and two on each cheek. They go on before
    // the eyes and muzzle so the face stays readable over them.
    if (L.has(Extra::Stripes)) {
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 14 - 6, hy - 50);
            cairo_curve_to(cr, i * 14 - 2, hy - 40, i * 14 + 2, hy - 36, i * 14, hy - 30);
            Stroke(cr, 6, L.accent);
        }
        for (int k : {-1, 1}) {
            cairo_move_to(cr, k * 58, hy - 6);
            cairo_line_to(cr, k * 44, hy - 2);
            cairo_move_to(cr, k * 57, hy + 8);
            cairo_line_to(cr, k * 44, hy + 8);
            Stroke(cr, 5, L.accent);
        }
    }
    if (L.has(Extra::Spots) && L.kind == Kind::Dog) {
        Ellipse(cr, 24, hy - 28, 15, 13, 0.3);
        SetColor(cr, L.accent);
        cairo_fill(cr);
    }
    if (L.has(Extra::Robot)) {
        // The visor across the face.
        RoundedRect(cr, -46, hy - 24, 92, 44, 20);
        FillVertical(cr, hy - 24, hy + 20, Hex(0x3A3F7A), Hex(0x23244A), true);
        Stroke(cr, 4, kOutline);
    }
    // Muzzle.
    const double my = hy + 20;
    if (L.kind == Kind::Dog) {
        Ellipse(cr, 0, my, 28, 19);
        SetColor(cr, L.belly);
        cairo_fill_preserve(cr);
        Stroke(cr, 3.5, kOutline.Alpha(0.6));
    } else if (L.kind == Kind::Cat && !L.has(Extra::Robot)) {
        Ellipse(cr, 0, my + 2, 22, 14);
        SetColor(cr, L.belly);
        cairo_fill(cr);
    } else if (L.kind == Kind::Mouse) {
        Ellipse(cr, 0, my + 2, 20, 14);
        SetColor(cr, L.belly);
        cairo_fill(cr);
    }
    for (int k : {-1, 1}) EyeAt(cr, k * 24, hy - 2, 11, p, L);
    // Blush.
    for (int k : {-1, 1}) {
        Ellipse(cr, k * 40, hy + 18, 10, 6);
        SetColor(cr, Hex(0xFF7FA8, 0.5));
        cairo_fill(cr);
    }
    // Nose and mouth.
    if (L.kind == Kind::Dog) {
        Ellipse(cr, 0, my - 8, 9, 6.5);
        FillVertical(cr, my - 14, my - 2, Hex(0x5A4A6A), Hex(0x1E1428), true);
        // The gradient fill was told to keep the path, and the dog's nose gets no outline. Without
        // this reset the nose shape would still be in the path when Mouth starts, and would be
        // filled and stroked along with it.
        cairo_new_path(cr);
        Mouth(cr, L, p, my);
    } else {
        cairo_move_to(cr, -5, my - 6);
        cairo_line_to(cr, 5, my - 6);
        cairo_line_to(cr, 0, my);
        cairo_close_path(cr);
        SetColor(cr, L.has(Extra::Robot) ? L.accent : Hex(0xFF6F98));
        cairo_fill_preserve(cr);
        Stroke(cr, 2.5, kOutline);
        // Two units lower than for the dog, because the triangular nose reaches down to my itself.
        Mouth(cr, L, p, my + 2);
        // The mouse's teeth hang below the closed mouth, so they are skipped whenever Mouth draws
        // the open one, with the same two conditions.
        if (L.kind == Kind::Mouse && !p.mouthOpen && p.eyes != Eyes::Dead) {
            RoundedRect(cr, -5, my + 8, 10, 8, 2);
            SetColor(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            Stroke(cr, 2, kOutline);
        }
    }
    if (L.kind == Kind::Cat || L.kind == Kind::Mouse) Whiskers(cr, my - 2);
}

// Draws what is worn on the head, after head and ears so it lies on top. Each extra is tested on
// its own, so a look may combine several; the order of the blocks then decides which one is in
// front.
void Hat(cairo_t* cr, const Look& L, const Pose& p) {
    const double hy = -118;
    if (L.has(Extra::Robot)) {
        cairo_move_to(cr, 0, hy - 50);
        cairo_line_to(cr, 4 + p.ears * 6, hy - 84);
        Stroke(cr, 5, kOutline);
        Ellipse(cr, 4 + p.ears * 6, hy - 88, 9, 9);
        FillRadial(cr, 2, hy - 92, 10, Hex(0xFFF3A0), Hex(0xFF5C8A), true);
        Stroke(cr, 3, kOutline);
        // Ear bolts.
        for (int k : {-1, 1}) {
            Ellipse(cr, k * 60, hy + 2, 8, 10);
            Shade(cr, Hex(0x9AA6BE), hy - 8, hy + 12, 3);
        }
    }
    // Only the bow. The collar and bell of the same extra are drawn by Neck, because they must lie
    // under the chin.
    if (L.has(Extra::BowBell)) {
        double bx = 34, by = hy - 46;
        for (int k : {-1, 1}) {
            cairo_move_to(cr, bx, by);
            // One curve that leaves the knot and returns to it makes a whole loop, and k mirrors
            // it to the other side.
            cairo_curve_to(cr, bx + k * 34, by - 26, bx + k * 34, by + 26, bx, by);
            Shade(cr, L.accent, by - 16, by + 16, 3.5);
        }
        Ellipse(cr, bx, by, 6, 6);
        Shade(cr, L.accent.Darker(0.1), by - 6, by + 6, 3);
    }
    if (L.has(Extra::Cap)) {
        cairo_move_to(cr, -54, hy - 24);
        // The curve reaches three quarters of the way to its control height: 24 + 0.75 * 54 = 64.5
        // above hy. The button at hy - 70 therefore sits right on top of the dome.
        cairo_curve_to(cr, -50, hy - 78, 50, hy - 78, 54, hy - 24);
        cairo_close_path(cr);
        Shade(cr, L.accent, hy - 70, hy - 24);
        Ellipse(cr, 46, hy - 26, 36, 9, 0.05);
        Shade(cr, L.accent.Darker(0.15), hy - 34, hy - 18);
        Ellipse(cr, 0, hy - 70, 7, 5);
        SetColor(cr, Hex(0xFFD54A));
        cairo_fill(cr);
    }
    if (L.has(Extra::Flower)) {
        double fx = 30, fy = hy - 64;
        for (int i = 0; i < 5; ++i) {
            // Petals stand 72 degrees apart, turned by 0.3 radians. Their centres are about 11.8
            // apart with a radius of 8, so each overlaps its neighbour, and the middle drawn last
            // covers the joins.
            double a = i * 2 * M_PI / 5 + 0.3;
            Ellipse(cr, fx + std::cos(a) * 10, fy + std::sin(a) * 10, 8, 8);
            Shade(cr, Hex(0xFFFFFF), fy - 18, fy + 18, 3);
        }
        Ellipse(cr, fx, fy, 7, 7);
        Shade(cr, L.accent, fy - 7, fy + 7, 3);
    }
    if (L.has(Extra::Headphones)) {
        // With y pointing down, angles between pi and two pi lie above the centre, so this arc
        // passes over the head and stops just short of the ears on both sides.
        cairo_arc(cr, 0, hy - 8, 62, M_PI * 1.05, M_PI * 1.95);
        Stroke(cr, 14, kOutline);
        cairo_arc(cr, 0, hy - 8, 62, M_PI * 1.05, M_PI * 1.95);
        Stroke(cr, 7, Hex(0xFF5C8A));
        for (int k : {-1, 1}) {
            RoundedRect(cr, k * 66 - 12, hy - 14, 24, 34, 10);
            Shade(cr, L.accent, hy - 14, hy + 20, 4);
        }
    }
    if (L.has(Extra::Crown)) {
        double cy = hy - 70;
        cairo_move_to(cr, -30, cy + 20);
        cairo_line_to(cr, -34, cy - 10);
        cairo_line_to(cr, -16, cy + 4);
        cairo_line_to(cr, 0, cy - 20);
        cairo_line_to(cr, 16, cy + 4);
        cairo_line_to(cr, 34, cy - 10);
        cairo_line_to(cr, 30, cy + 20);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillVertical(cr, cy - 20, cy + 20, Hex(0xFFF6A8), Hex(0xF5A020), true);
        Stroke(cr, 4, Hex(0x8A5408));
        Ellipse(cr, 0, cy + 8, 6, 6);
        SetColor(cr, L.accent);
        cairo_fill(cr);
    }
    if (L.has(Extra::Ribbon)) {
        double bx = -40, by = hy - 56;
        for (int k : {-1, 1}) {
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, bx + k * 26, by - 22, bx + k * 30, by + 18, bx, by);
            Shade(cr, L.accent, by - 18, by + 18, 3.5);
        }
        Ellipse(cr, bx, by, 6, 6);
        Shade(cr, L.accent.Darker(0.1), by - 6, by + 6, 3);
    }
    if (L.has(Extra::Goggles)) {
        cairo_move_to(cr, -58, hy - 30);
        cairo_curve_to(cr, -20, hy - 44, 20, hy - 44, 58, hy - 30);
        Stroke(cr, 10, Hex(0x5A3A22));
        for (int k : {-1, 1}) {
            Ellipse(cr, k * 20, hy - 38, 16, 13);
            FillRadial(cr, k * 20 - 4, hy - 42, 16, Hex(0xD8FFF4), Hex(0x5AC8E0), true);
            Stroke(cr, 5, Hex(0x8A6A2A));
        }
    }
    if (L.has(Extra::Wizard)) {
        double by = hy - 38;
        cairo_move_to(cr, -52, by);
        // The ears value bends the tip by up to 6 units, so the hat nods along with ear movements.
        // The brim drawn afterwards hides the straight lower edge of the cone.
        cairo_curve_to(cr, -30, by - 34, -10 + p.ears * 4, by - 62, 22 + p.ears * 6, by - 72);
        cairo_curve_to(cr, 14, by - 52, 30, by - 26, 52, by);
        cairo_close_path(cr);
        Shade(cr, L.accent, by - 72, by);
        Ellipse(cr, 0, by, 60, 12);
        Shade(cr, L.accent.Lighter(0.15), by - 12, by + 12, 4);
        Glyph::Star(cr, 6, by - 30, 10, 4.5, 5);
        SetColor(cr, Hex(0xFFE066));
        cairo_fill(cr);
    }
}

// Draw calls this between Body and Head, so the head overlaps the upper edge of whatever is around
// the neck.
void Neck(cairo_t* cr, const Look& L, const Pose& p) {
    if (L.has(Extra::Scarf)) {
        RoundedRect(cr, -40, -84, 80, 20, 10);
        Shade(cr, L.accent, -84, -64, 4);
        // The loose end swings with the tail value, while its upper corners stay fixed under the
        // scarf.
        double sw = p.tail * 6;
        cairo_move_to(cr, 14, -70);
        cairo_line_to(cr, 34 + sw, -34);
        cairo_line_to(cr, 18 + sw, -30);
        cairo_line_to(cr, 4, -68);
        cairo_close_path(cr);
        Shade(cr, L.accent.Darker(0.08), -70, -30, 4);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -30 + i * 22, -82);
            cairo_line_to(cr, -26 + i * 22, -66);
            Stroke(cr, 4, {1, 1, 1, 0.6});
        }
    }
    if (L.has(Extra::BowBell)) {
        RoundedRect(cr, -34, -84, 68, 12, 6);
        Shade(cr, L.accent, -84, -72, 3.5);
        Ellipse(cr, 0, -70, 9, 9);
        FillRadial(cr, -3, -73, 10, Hex(0xFFF6A8), Hex(0xE8A010), true);
        Stroke(cr, 3, Hex(0x8A5408));
    }
    // The collar and clasp of the cape, whose cloth was drawn by Cape behind the body.
    if (L.has(Extra::Cape)) {
        RoundedRect(cr, -36, -86, 72, 14, 7);
        Shade(cr, L.accent.Darker(0.1), -86, -72, 3.5);
        Ellipse(cr, 0, -79, 7, 7);
        SetColor(cr, Hex(0xFFD54A));
        cairo_fill(cr);
    }
}

// Three stars a third of a turn apart circle on a flat ellipse, 56 wide and 14 high, above the
// head. They are drawn inside the body's transform, so they tip over with the figure.
void DizzyStars(cairo_t* cr, const Pose& p) {
    for (int i = 0; i < 3; ++i) {
        double a = p.starPhase + i * 2 * M_PI / 3;
        double x = std::cos(a) * 56, y = -176 + std::sin(a) * 14;
        Glyph::Star(cr, x, y, 12, 5, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        FillVertical(cr, y - 12, y + 12, Hex(0xFFF6A8), Hex(0xFFB020), true);
        Stroke(cr, 3, Hex(0x8A5408));
    }
}

// Sets up the coordinates all part functions rely on: origin on the ground between the feet, x to
// the right, and height as negative y. Parts are painted from back to front, so the order of the
// calls decides what covers what.
void Draw(Canvas& c, const Look& L, const Pose& p) {
    cairo_t* cr = c.cr();
    const double footX = 128, footY = 240;
    // Ground shadow, not rotated with the body.
    Ellipse(cr, footX, footY - 4, 48 * p.shadow, 9 * p.shadow);
    // Size and darkness both shrink with the shadow value: at 0.4 it is 19.2 units to each side
    // with an alpha of 0.088, which makes the figure look high above the ground.
    SetColor(cr, Hex(0x2A1B3D, 0.22 * p.shadow));
    cairo_fill(cr);

    cairo_save(cr);
    cairo_translate(cr, footX, footY - 4);
    // Death: the body tips over and flattens, pivoting near its middle.
    if (p.spin != 0 || p.flatten > 0) {
        // Slide the other way as it tips, so the figure stays in the frame.
        cairo_translate(cr, -p.spin * 34, -60);
        // Turns about a point 60 units above the feet; the translate after it moves the origin
        // back to them. At the final spin of -1.45 the slide before it is 49.3 units to the right,
        // against the fall to the left.
        cairo_rotate(cr, p.spin);
        cairo_translate(cr, 0, 60);
        // Comes after the rotation, so it works along the body's own axes: the fallen figure gets
        // 15 percent shorter from head to foot and 10 percent broader.
        cairo_scale(cr, 1 + p.flatten * 0.1, 1 - p.flatten * 0.15);
    }
    cairo_rotate(cr, p.lean);
    // Small overall scale so the tallest hats stay inside the frame.
    cairo_scale(cr, 0.88, 0.88);
    // Cape and tail need the squash but must lie behind the feet, which must not have it. So the
    // squash is set inside this save, dropped for Feet, and set again for the rest.
    cairo_save(cr);
    cairo_scale(cr, p.sx, p.sy);
    cairo_translate(cr, 0, -p.lift);
    if (L.has(Extra::Cape)) Cape(cr, L, p);
    Tail(cr, L, p);
    cairo_restore(cr);
    Feet(cr, L, p);
    // Must match the transform used for the cape and tail above, or they would come loose from the
    // body.
    cairo_scale(cr, p.sx, p.sy);
    cairo_translate(cr, 0, -p.lift);
    // Arms in front of the body, behind the head.
    Body(cr, L, p);
    if (p.arms != Arms::Wave) Arms_(cr, L, p);
    Neck(cr, L, p);
    Ears(cr, L, p);
    Head(cr, L, p);
    if (L.kind == Kind::Dog) FloppyEars(cr, L, p);
    // A waving paw is in front of everything, dog ears included.
    if (p.arms == Arms::Wave) Arms_(cr, L, p);
    Hat(cr, L, p);
    if (p.stars) DizzyStars(cr, p);
    cairo_restore(cr);
}

// Each frame gets its own canvas and ends up as Sprites/<folder>/<set>/<index>.png. Indexes start
// at 0 within each set.
void Frame(const Look& L, const std::string& set, int index, const Pose& p) {
    Canvas c(256, 256);
    Draw(c, L, p);
    c.Save(std::string("Sprites/") + L.folder + "/" + set + "/" + std::to_string(index) + ".png");
}

// ---- The frame sets --------------------------------------------------------

void Idle1(const Look& L) {  // breathing, tail sway
    for (int i = 0; i < 6; ++i) {
        // Dividing by the frame count, not by the last index, makes a clean loop: a seventh frame
        // would equal frame 0, so no pose is shown twice in a row at the wrap.
        double t = i / 6.0 * 2 * M_PI;
        Pose p;
        p.sy = 1 + 0.035 * std::sin(t);
        // Gets narrower as the body gets taller, so the breathing reads as a stretch and not as
        // growth.
        p.sx = 1 - 0.02 * std::sin(t);
        p.tail = std::sin(t);
        p.ears = i == 3 ? 1 : 0;
        Frame(L, "Idle1", i, p);
    }
}

void Idle2(const Look& L) {  // looks around and blinks
    const double look[8] = {0, -0.6, -1, -1, 0, 1, 1, 0};
    for (int i = 0; i < 8; ++i) {
        Pose p;
        p.look = look[i];
        p.lean = look[i] * 0.04;
        // The blink falls on the frame where the gaze crosses from far left to far right, so the
        // jump of the pupils is hidden behind closed lids.
        p.eyes = (i == 4) ? Eyes::Closed : Eyes::Open;
        p.tail = std::sin(i * 0.8);
        Frame(L, "Idle2", i, p);
    }
}

void Idle3(const Look& L) {  // a happy wave
    for (int i = 0; i < 8; ++i) {
        Pose p;
        // The first and last frames keep the arms down, so the wave starts from and returns to the
        // standing arms.
        bool waving = i >= 1 && i <= 6;
        p.arms = waving ? Arms::Wave : Arms::Down;
        // 1.6 radians is close to a quarter turn, so the paw takes about four frames to go round
        // once.
        p.wave = i * 1.6;
        p.eyes = waving ? Eyes::Happy : Eyes::Open;
        p.mouthOpen = waving && i % 2 == 0;
        p.sy = waving ? 1.02 : 1;
        p.tail = std::sin(i * 1.6);
        p.ears = std::sin(i * 1.6);
        Frame(L, "Idle3", i, p);
    }
}

void RdyToJump(const Look& L) {
    // 0 and 2: a moderate crouch leaning away from and toward the facing side;
    // 1: straight down, deepest; 3 and 4: a low, strong lean to each side.
    struct F {
        double lean, squash;
    } frames[5] = {{-0.22, 0.86}, {0.0, 0.78}, {0.22, 0.86}, {-0.4, 0.82}, {0.4, 0.82}};
    for (int i = 0; i < 5; ++i) {
        Pose p;
        p.lean = frames[i].lean;
        p.sy = frames[i].squash;
        // Widens by 60 percent of the height lost: at squash 0.78 the width becomes 1 + 0.22 * 0.6
        // = 1.132.
        p.sx = 1 + (1 - frames[i].squash) * 0.6;
        p.feetSpread = 1.3;
        p.arms = Arms::Back;
        p.eyes = Eyes::Open;
        // Any lean turns the eyes fully to that side; only the upright crouch looks straight
        // ahead.
        p.look = frames[i].lean > 0 ? 1 : (frames[i].lean < 0 ? -1 : 0);
        // The tail swings against the lean as a counterweight, for example 0.8 at a lean of -0.4.
        p.tail = -frames[i].lean * 2;
        Frame(L, "RdyToJump", i, p);
    }
}

void Jump2(const Look& L) {
    // 0-2 take off; 3-5 the flight loop (the rush repeats them).
    for (int i = 0; i < 6; ++i) {
        Pose p;
        p.shadow = 0.4;
        if (i == 0) {
            // The strongest stretch in any set. The wizard hat's tip is 228 units up, so here it
            // reaches 228 * 1.12 * 0.88, about 225, of the 236 available above the ground point. A
            // larger value or a taller hat would soon be cut off.
            p.sy = 1.12;
            p.sx = 0.9;
            p.arms = Arms::Up;
            p.eyes = Eyes::Wide;
            p.feetLift = 4;
        } else if (i == 1) {
            p.sy = 1.12;
            p.sx = 0.92;
            p.arms = Arms::Up;
            p.mouthOpen = true;
            p.feetLift = 12;
        } else if (i == 2) {
            p.sy = 1.05;
            p.arms = Arms::Up;
            p.mouthOpen = true;
            p.eyes = Eyes::Happy;
            p.feetLift = 18;
        } else {
            // Frames 3 to 5 sit at 0, 120 and 240 degrees, so going from 5 back to 3 is the same
            // step as the others and the flight can repeat without a jolt.
            double t = (i - 3) / 3.0 * 2 * M_PI;
            p.sy = 1.02 + 0.03 * std::sin(t);
            p.arms = Arms::Up;
            p.eyes = Eyes::Happy;
            p.mouthOpen = i != 4;
            p.feetLift = 20 + 4 * std::sin(t);
            p.lean = 0.06 * std::sin(t);
            p.tail = std::sin(t);
            p.ears = std::cos(t);
        }
        Frame(L, "Jump2", i, p);
    }
}

void Down(const Look& L) {  // falling: arms flail
    for (int i = 0; i < 3; ++i) {
        Pose p;
        p.shadow = 0.4;
        p.arms = Arms::Flail;
        p.eyes = Eyes::Wide;
        p.mouthOpen = true;
        p.sy = 0.96;
        // The legs drift as the fall goes on: the lift runs 4, 8, 12 while the spread runs 1.2,
        // 1.35, 1.5.
        p.feetLift = 4 + i * 4;
        p.feetSpread = 1.2 + 0.15 * i;
        p.lean = (i - 1) * 0.08;
        p.tail = 1 - i;
        p.ears = i == 1 ? 1 : -1;
        Frame(L, "Down", i, p);
    }
}

void Dead(const Look& L) {  // hit, tips over, lies dizzy
    for (int i = 0; i < 6; ++i) {
        Pose p;
        // Divided by the last index, unlike the loops, because this set plays to an end: k has to
        // reach exactly 1 so the final frame is fully down.
        double k = i / 5.0;
        p.eyes = i == 0 ? Eyes::Wide : Eyes::Dead;
        p.mouthOpen = true;
        p.arms = i < 2 ? Arms::Flail : Arms::Down;
        p.sy = i == 0 ? 0.85 : 1;
        p.sx = i == 0 ? 1.12 : 1;
        // Negative tips the figure to the left, ending at about 83 degrees. Frame 0 has neither
        // spin nor flattening, so Draw skips the whole tipping step and only the squash from the
        // hit shows.
        p.spin = -k * 1.45;
        p.flatten = k;
        p.shadow = 1 - k * 0.3;
        p.stars = i >= 3;
        // The orbit moves on by 0.9 radians per frame, so the stars circle through the last three
        // frames.
        p.starPhase = i * 0.9;
        Frame(L, "Dead", i, p);
    }
}

// The id must be the look's index in kLooks, since it is the only thing that names the file.
void Still(const Look& L, int id) {
    Canvas c(256, 256);
    Pose p;
    p.eyes = Eyes::Open;
    Draw(c, L, p);
    c.Save("Sprites/Skins/" + std::to_string(id) + ".png");
}
}  // namespace

// Only queues work; drawing happens when a job is run. Each look adds seven frame sets and one
// still, 128 jobs in total, appended after whatever the list already holds. The jobs share nothing
// here but constant tables.
void AddAnimalJobs(std::vector<Job>& jobs) {
    for (int id = 0; id < 16; ++id) {
        const Look& L = kLooks[id];
        // The reference capture stays valid after this function returns, because L refers to an
        // element of the static kLooks table. Pointing it at a local copy would leave the jobs
        // dangling. A new frame set needs the same signature as the others to fit in this list.
        for (auto f : {Idle1, Idle2, Idle3, RdyToJump, Jump2, Down, Dead}) jobs.push_back([f, &L] { f(L); });
        // The id is captured by value, since the loop variable is gone by the time the job runs.
        jobs.push_back([id] { Still(kLooks[id], id); });
    }
}
