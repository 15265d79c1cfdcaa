/*
 * Wraps a cairo image surface and its context, and adds path, fill, stroke, blur and PNG helpers
 * on top of them. Drawing goes through cr(), while Blur and FeatherEdges rewrite the finished
 * pixels in place, so they affect only what was drawn before them. The shadow and glow templates
 * rely on that order: fill a shape on a temporary canvas, blur it, feather it, then Paint it onto
 * the target. Both save methods end in Write, which reports the path to Output.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Output.h"
#include "PngWriter.h"

// Takes 0xRRGGBB and ignores higher bits: 0xFF8A2A gives 255/255, 138/255 and 42/255.
Rgb Hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}

// surface_ must stay declared before cr_ in the class: members initialise in declaration order,
// and the context is created from the surface.
Canvas::Canvas(int w, int h)
    : w_(w), h_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::Save(const std::string& rel) { Write(rel, surface_); }

void Canvas::SaveOpaque(const std::string& rel) {
    // An RGB file: the game reads its type and draws it without blending.
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w_, h_);
    cairo_t* cr = cairo_create(rgb);
    // The black base decides how leftover transparency looks: a half-transparent pixel comes out
    // mixed half with black. surface_ itself is not changed.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Write(rel, rgb);
    cairo_surface_destroy(rgb);
}

void Canvas::Write(const std::string& rel, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    std::string path = Output::PathFor(rel);
    if (!WritePng(surface, path)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return;
    }
    // Reached only after a successful write, so a failed file is never recorded. The caller gets
    // no error, just the line on stderr.
    Output::Record(rel);
}

namespace {
// One horizontal box pass of radius r over premultiplied ARGB rows.
void BoxPass(const uint32_t* src, uint32_t* dst, int w, int h, int stride, int r, bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<int> acc(4);
    for (int l = 0; l < lines; ++l) {
        // Outside the picture is clear: a shape near the border fades out
        // instead of smearing its edge pixels outwards.
        auto at = [&](int i) -> uint32_t {
            if (i < 0 || i >= n) return 0;
            return horizontal ? src[l * stride + i] : src[i * stride + l];
        };
        // A running sum per channel avoids re-adding the window for every pixel. It starts with
        // the window centred on pixel 0.
        int sum[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i) {
            uint32_t p = at(i);
            for (int k = 0; k < 4; ++k) sum[k] += (p >> (8 * k)) & 255;
        }
        const int span = 2 * r + 1;
        for (int i = 0; i < n; ++i) {
            uint32_t out = 0;
            for (int k = 0; k < 4; ++k) out |= uint32_t(sum[k] / span) << (8 * k);
            (horizontal ? dst[l * stride + i] : dst[i * stride + l]) = out;
            // Slides the window from i to i + 1. With r = 1, a lone 255 spreads as 85 over three
            // pixels.
            uint32_t add = at(i + r + 1), sub = at(i - r);
            for (int k = 0; k < 4; ++k) sum[k] += int((add >> (8 * k)) & 255) - int((sub >> (8 * k)) & 255);
        }
    }
}
}  // namespace

void Canvas::Blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface_);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
    const int stride = cairo_image_surface_get_stride(surface_) / 4;
    std::vector<uint32_t> tmp(size_t(stride) * h_);
    // Halved because the three passes add up: radius 16 gives r = 8, which reaches up to 24
    // pixels. Radius 1 would halve to 0, hence the minimum.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(data, tmp.data(), w_, h_, stride, r, true);
        // The vertical half writes back into data, so each pass ends with its result in the
        // surface.
        BoxPass(tmp.data(), data, w_, h_, stride, r, false);
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::FeatherEdges(int px, double dx, double dy) {
    if (px <= 0) return;
    cairo_surface_flush(surface_);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
    const int stride = cairo_image_surface_get_stride(surface_) / 4;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            double tx = x + dx, ty = y + dy;
            // Distance to the nearest border once shifted by (dx, dy); positions beyond the border
            // clamp to 0 and become clear.
            double d = std::max(0.0, std::min({tx, ty, w_ - 1 - tx, h_ - 1 - ty}));
            if (d >= px) continue;
            // Premultiplied: every channel scales together.
            double k = d / px;
            // Smoothstep, flat at both ends so no seam shows: with px = 16, d = 4 gives k = 0.25,
            // then about 0.16.
            k = k * k * (3 - 2 * k);
            uint32_t& p = data[y * stride + x];
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= uint32_t(std::lround(double((p >> (8 * c)) & 255) * k)) << (8 * c);
            p = out;
        }
    cairo_surface_mark_dirty(surface_);
}

// x and y pass through the context's current transform, so a caller that has moved the origin
// moves the picture too.
void Canvas::Paint(const Canvas& other, double x, double y, double alpha) {
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void SetColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap: a 34 x 14 box
    // takes at most 7.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Stroke(cairo_t* cr, double width, const Rgb& c, bool preserve) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, c);
    preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

void OutlinedText(Canvas& c, const std::string& text, double cx, double cy, double size, const Rgb& fillTop,
                  const Rgb& fillBottom, const Rgb& outline, double outlineWidth, const char* face) {
    cairo_t* cr = c.cr();
    auto path = [&](cairo_t* t) {
        cairo_select_font_face(t, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(t, size);
        cairo_text_extents_t e;
        cairo_text_extents(t, text.c_str(), &e);
        // Centres the inked box rather than the advance width; the bearings are the offset from
        // the pen position to that box.
        cairo_move_to(t, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
        cairo_text_path(t, text.c_str());
    };
    SoftShadow(c, [&](cairo_t* t) {
        path(t);
        // Widens the letters to match the outline, so the shadow follows the outlined shape.
        // SoftShadow then fills the preserved path.
        cairo_set_line_width(t, outlineWidth * 2);
        cairo_stroke_preserve(t);
    }, 0, size * 0.06, int(size * 0.08), 0.45);
    path(cr);
    // A stroke straddles its path and the fill then covers the inner half, so double width leaves
    // outlineWidth showing outside.
    Stroke(cr, outlineWidth * 2, outline, true);
    FillVertical(cr, cy - size * 0.5, cy + size * 0.4, fillTop, fillBottom, true);
    // Drops the path the fill preserved, or it would join the caller's next shape.
    cairo_new_path(cr);
}
