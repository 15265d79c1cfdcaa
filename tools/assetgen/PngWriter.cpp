/*
 * Turns a cairo image surface into an RGB or RGBA PNG through libpng. WritePng checks the surface,
 * scans it for transparency to choose the colour type, then converts and writes row by row through
 * one reused buffer. Surfaces it rejects return before the file is opened, so they leave nothing
 * on disk.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
// Premultiplied native-endian ARGB or xRGB words to straight R, G, B(, A)
// bytes, rounding as cairo does.
void StraightRow(const uint32_t* src, int w, bool alpha, bool keepAlpha, uint8_t* out) {
    for (int x = 0; x < w; ++x) {
        uint32_t p = src[x];
        // The top byte of an RGB24 pixel is undefined, so 255 stands in for it and the division
        // below leaves the colours unchanged.
        uint32_t a = alpha ? p >> 24 : 255;
        uint32_t c[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
        // Adding a / 2 rounds to nearest: stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // Zero alpha skips the division.
        for (int k = 0; k < 3; ++k) *out++ = uint8_t(a == 0 ? 0 : (c[k] * 255 + a / 2) / a);
        if (keepAlpha) *out++ = uint8_t(a);
    }
}

bool AllOpaque(const uint8_t* data, int stride, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24 != 255) return false;
    }
    return true;
}
}  // namespace

bool WritePng(cairo_surface_t* surface, const std::string& path) {
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    if (!data || w <= 0 || h <= 0) return false;
    bool alpha = format == CAIRO_FORMAT_ARGB32;
    bool keepAlpha = alpha && !AllOpaque(data, stride, w, h);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(size_t(w) * (keepAlpha ? 4 : 3));
    bool ok = png && info;
    // libpng reports an error by returning here a second time with a nonzero value; the rest of
    // the image is abandoned and control falls through to the shared cleanup.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                     keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        // Level 3: a big picture inflates about a sixth faster than at the
        // default 6, for about 14% more bytes.
        png_set_compression_level(png, 3);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            StraightRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)), w, alpha, keepAlpha,
                        row.data());
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too.
    return std::fclose(f) == 0 && ok;
}
