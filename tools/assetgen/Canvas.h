#pragma once
#include <cairo.h>

#include <string>

// A drawing surface with the helpers the art uses: rounded shapes, gradients,
// outlines and soft (blurred) shadows and glows.
struct Rgb {
    double r, g, b, a = 1;
    Rgb Mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    Rgb Alpha(double na) const { return {r, g, b, na}; }
};
Rgb Hex(unsigned rgb, double a = 1);

class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Writes the PNG under the output root and records the relative path.
    void Save(const std::string& rel);
    // The same for art that covers every pixel: written without alpha.
    void SaveOpaque(const std::string& rel);
    // Box-blurs the whole surface (three passes approximate a Gaussian).
    void Blur(int radius);
    // Fades everything within px of the border to clear, as if the picture
    // were painted at (dx, dy): soft shadows and glows end softly instead of
    // being cut into a box by the picture's edge.
    void FeatherEdges(int px, double dx = 0, double dy = 0);
    // Draws other onto this canvas at (x, y).
    void Paint(const Canvas& other, double x = 0, double y = 0, double alpha = 1);

private:
    void Write(const std::string& rel, cairo_surface_t* surface);
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void SetColor(cairo_t* cr, const Rgb& c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Linear gradient from top colour to bottom colour over [y0, y1].
void FillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, bool preserve = false);
void FillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool preserve = false);
void Stroke(cairo_t* cr, double width, const Rgb& c, bool preserve = false);

// The current path of a drawing function, drawn as a soft shadow: draw the
// shape in `shape` (path only; it is filled black), blurred and offset.
template <class F>
void SoftShadow(Canvas& target, F shape, double dx, double dy, int blur, double alpha) {
    Canvas tmp(target.width(), target.height());
    shape(tmp.cr());
    cairo_set_source_rgba(tmp.cr(), 0.08, 0.05, 0.15, 1);
    cairo_fill(tmp.cr());
    tmp.Blur(blur);
    tmp.FeatherEdges(blur, dx, dy);
    target.Paint(tmp, dx, dy, alpha);
}
template <class F>
void Glow(Canvas& target, F shape, const Rgb& color, int blur, double alpha) {
    Canvas tmp(target.width(), target.height());
    shape(tmp.cr());
    SetColor(tmp.cr(), color);
    cairo_fill(tmp.cr());
    tmp.Blur(blur);
    tmp.FeatherEdges(blur);
    target.Paint(tmp, 0, 0, alpha);
}

// Text in a bold rounded-looking face, centred on (cx, cy), with an outline
// and a drop shadow; size in pixels.
void OutlinedText(Canvas& c, const std::string& text, double cx, double cy, double size, const Rgb& fillTop,
                  const Rgb& fillBottom, const Rgb& outline, double outlineWidth, const char* face = "DejaVu Sans");
