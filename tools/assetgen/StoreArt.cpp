// The skin store's art: its backdrop, the cells the looks stand on, the
// frames that tell affordable from out of reach, the price tag, swipe
// arrows and the caption plates of the reward popup's cards page.
#include <cmath>

#include "Canvas.h"
#include "Glyphs.h"
#include "Jobs.h"
#include "Kit.h"

namespace {
const Rgb kInk = Hex(0x3A2352);
constexpr int kCellW = 540, kCellH = 680;

// A soft four-pointed twinkle.
void Twinkle(cairo_t* cr, double x, double y, double s, const Rgb& c) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.12, y - s * 0.12, x + s * 0.12, y - s * 0.12, x + s, y);
    cairo_curve_to(cr, x + s * 0.12, y + s * 0.12, x + s * 0.12, y + s * 0.12, x, y + s);
    cairo_curve_to(cr, x - s * 0.12, y + s * 0.12, x - s * 0.12, y + s * 0.12, x - s, y);
    cairo_curve_to(cr, x - s * 0.12, y - s * 0.12, x - s * 0.12, y - s * 0.12, x, y - s);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Dusk-purple stage with a spotlight from above and scattered twinkles;
// drawn at half size, it is stretched over the screen.
void Backdrop() {
    const int w = 540, h = 960;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex(0x2B1E5C), Hex(0x6A3A8C));
    // Diagonal diamond pattern, faint.
    cairo_save(cr);
    for (int i = -20; i < 40; ++i) {
        cairo_move_to(cr, i * 60.0, 0);
        cairo_line_to(cr, i * 60.0 + h, h);
        cairo_move_to(cr, i * 60.0, 0);
        cairo_line_to(cr, i * 60.0 - h, h);
    }
    Stroke(cr, 2, {1, 1, 1, 0.045});
    cairo_restore(cr);
    // Spotlight cone onto the centre cell.
    cairo_move_to(cr, w * 0.38, 0);
    cairo_line_to(cr, w * 0.62, 0);
    cairo_line_to(cr, w * 0.9, h * 0.72);
    cairo_line_to(cr, w * 0.1, h * 0.72);
    cairo_close_path(cr);
    FillVertical(cr, 0, h * 0.72, Rgb{1, 0.95, 0.8, 0.16}, Rgb{1, 0.95, 0.8, 0.0});
    cairo_arc(cr, w / 2.0, h * 0.46, w * 0.6, 0, 2 * M_PI);
    FillRadial(cr, w / 2.0, h * 0.46, w * 0.6, Rgb{1, 0.8, 0.9, 0.18}, Rgb{1, 0.8, 0.9, 0});
    // Floor glow at the bottom where the buttons stand.
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
    FillVertical(cr, h * 0.78, h, Rgb{0.1, 0.05, 0.2, 0}, Rgb{0.1, 0.05, 0.2, 0.45});
    uint32_t s = 12345;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 38; ++i) {
        double x = next() * w, y = next() * h * 0.8, r = 2 + next() * 6;
        Twinkle(cr, x, y, r, {1, 1, 1, 0.25 + next() * 0.5});
    }
    c.SaveOpaque("Sprites/UI/Store/BG.png");
}

// A look's cell: a rounded card in light neutral tones (the scene tints it
// per character), a round stage behind the look and a base for its price.
void Cell() {
    Canvas c(kCellW, kCellH);
    cairo_t* cr = c.cr();
    const double m = 18, r = 56, w = kCellW - 2 * m, h = kCellH - 2 * m;
    SoftShadow(c, [&](cairo_t* t) { RoundedRect(t, m, m + 6, w, h, r); }, 0, 12, 18, 0.5);
    RoundedRect(cr, m, m, w, h, r);
    SetColor(cr, kInk);
    cairo_fill(cr);
    RoundedRect(cr, m + 8, m + 8, w - 16, h - 16, r - 8);
    FillVertical(cr, m, m + h, Hex(0xFFFFFF), Hex(0xD8D2E4));
    // The stage: a halo circle behind the look.
    cairo_arc(cr, kCellW / 2.0, kCellH * 0.49, 185, 0, 2 * M_PI);
    FillRadial(cr, kCellW / 2.0, kCellH * 0.45, 190, Hex(0xFFFFFF), Hex(0xC9BFDD));
    cairo_arc(cr, kCellW / 2.0, kCellH * 0.49, 185, 0, 2 * M_PI);
    Stroke(cr, 5, Hex(0xFFFFFF, 0.9));
    // Floor shadow under the look's feet.
    cairo_save(cr);
    cairo_translate(cr, kCellW / 2.0, kCellH * 0.74);
    cairo_scale(cr, 1, 0.22);
    cairo_arc(cr, 0, 0, 140, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Hex(0x6A5A8A, 0.28));
    cairo_fill(cr);
    // Top name band and bottom price band.
    RoundedRect(cr, m + 30, m + 22, w - 60, 90, 45);
    SetColor(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
    RoundedRect(cr, m + 70, kCellH - m - 118, w - 140, 84, 42);
    FillVertical(cr, kCellH - m - 118, kCellH - m - 34, Hex(0xFFF7E0), Hex(0xFFE2A8), true);
    Stroke(cr, 5, Hex(0xB8772F));
    // Gloss along the top edge.
    RoundedRect(cr, m + 24, m + 14, w - 48, 40, 20);
    SetColor(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    c.Save("Sprites/UI/Store/Cell.png");
}

// Over the centred look still to buy: a glowing frame with twinkles when it
// can be bought now, a greyed veil when it cannot.
void BuyFrame(const std::string& rel, const Rgb& frameTop, const Rgb& frameBottom, const Rgb& veil, bool sparkle) {
    Canvas c(kCellW, kCellH);
    cairo_t* cr = c.cr();
    const double m = 14, r = 58, w = kCellW - 2 * m, h = kCellH - 2 * m;
    if (veil.a > 0) {
        RoundedRect(cr, m + 8, m + 8, w - 16, h - 16, r - 8);
        SetColor(cr, veil);
        cairo_fill(cr);
    }
    auto ring = [&](cairo_t* t) {
        cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRect(t, m, m, w, h, r);
        RoundedRect(t, m + 22, m + 22, w - 44, h - 44, r - 20);
    };
    if (sparkle) Glow(c, ring, frameTop, 14, 0.9);
    ring(cr);
    FillVertical(cr, m, m + h, frameTop, frameBottom, true);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    RoundedRect(cr, m, m, w, h, r);
    Stroke(cr, 5, kInk);
    RoundedRect(cr, m + 22, m + 22, w - 44, h - 44, r - 20);
    Stroke(cr, 4, kInk.Alpha(0.7));
    if (sparkle) {
        const double pts[][3] = {{m + 30, m + 30, 26}, {kCellW - m - 30, m + 40, 20}, {m + 36, kCellH - m - 40, 18},
                                 {kCellW - m - 28, kCellH - m - 30, 28}, {kCellW / 2.0, m + 10, 16}};
        for (auto& p : pts) Twinkle(cr, p[0], p[1], p[2], {1, 1, 0.9, 1});
    }
    c.Save(rel);
}

// A chevron pointing left; the scene mirrors it for the right.
void Arrow() {
    const int w = 60, h = 110;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 44, 16);
    cairo_line_to(cr, 16, 55);
    cairo_line_to(cr, 44, 94);
    Stroke(cr, 20, kInk.Alpha(0.6), true);
    Stroke(cr, 11, Hex(0xFFFFFF));
    c.Save("Sprites/UI/Store/Arrow.png");
}

// The plate the cards page shows a won card on: a starburst in the card's colour.
void CaptionPlate(const std::string& rel, const Palette& p) {
    const int s = 520;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double cx = s / 2.0, cy = s / 2.0;
    Glow(c, [&](cairo_t* t) { Glyph::Star(t, cx, cy, 250, 190, 16); }, p.top, 20, 0.8);
    Glyph::Star(cr, cx, cy, 240, 190, 16);
    FillRadial(cr, cx, cy, 240, p.top.Lighter(0.5), p.bottom, true);
    Stroke(cr, 8, p.outline);
    cairo_arc(cr, cx, cy, 165, 0, 2 * M_PI);
    FillRadial(cr, cx, cy - 40, 170, Hex(0xFFFFFF), p.top.Lighter(0.3), true);
    Stroke(cr, 6, p.outline.Alpha(0.6));
    c.Save(rel);
}
}  // namespace

void AddStoreJobs(std::vector<Job>& jobs) {
    jobs.push_back(Backdrop);
    jobs.push_back(Cell);
    jobs.push_back([] {
        BuyFrame("Sprites/UI/Store/CanBuy.png", Hex(0xFFF09A), Hex(0xF5A020), {0, 0, 0, 0}, true);
    });
    jobs.push_back([] {
        BuyFrame("Sprites/UI/Store/CanUnlock.png", Hex(0xB8FF8A), Hex(0x2DB552), {0, 0, 0, 0}, true);
    });
    jobs.push_back([] {
        BuyFrame("Sprites/UI/Store/CantBuy.png", Hex(0xC8C8D4), Hex(0x7A7A8C), Hex(0x2A2440, 0.45), false);
    });
    jobs.push_back(Arrow);
    jobs.push_back([] { CaptionPlate("Sprites/UI/Store/SkinCardTxt.png", Pal::Pink); });
    jobs.push_back([] { CaptionPlate("Sprites/UI/Store/AnimalCardTxt.png", Pal::Blue); });
}
