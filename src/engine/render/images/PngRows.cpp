#include "engine/render/images/PngRows.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Everything the decoder touches lives here, on the heap, so nothing the
// error jump skips over needs cleaning up.
struct State {
    const std::string* bytes = nullptr;
    size_t at = 0;
    std::string error;
    std::vector<uint8_t> row;
    bool headerRead = false;  // png_read_info came back: the image data was reached
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<State*>(png_get_io_ptr(png));
    if (s->at + n > s->bytes->size()) png_error(png, "the file ends early");
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
}

void OnError(png_structp png, png_const_charp message) {
    static_cast<State*>(png_get_error_ptr(png))->error = message ? message : "broken PNG";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

constexpr png_uint_32 kMaxSide = 16384;
}  // namespace

bool ReadPngHeader(const std::string& head, int& width, int& height, bool& opaque) {
    if (head.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(head.data()), 0, 8) != 0) return false;
    auto state = std::make_unique<State>();
    state->bytes = &head;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Reaching the image data is what settles opacity; a head that stops
    // before it still gives the size.
    if (!setjmp(png_jmpbuf(png))) {
        png_set_read_fn(png, state.get(), ReadBytes);
        png_read_info(png, info);
        state->headerRead = true;
    }
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int colour = png_get_color_type(png, info);
    bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_destroy_read_struct(&png, &info, nullptr);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = int(w);
    height = int(h);
    opaque = state->headerRead && !keyed && (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_RGB);
    return true;
}

PngRowsResult DecodePngRows(const std::string& bytes, int width, int height, PixelLayout layout, const RowSink& sink,
                            std::string& error) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        error = "not a PNG";
        return PngRowsResult::Failed;
    }
    auto state = std::make_unique<State>();
    state->bytes = &bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory";
        return PngRowsResult::Failed;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = state->error;
        return PngRowsResult::Failed;
    }
    png_set_read_fn(png, state.get(), ReadBytes);
#ifdef PNG_IGNORE_ADLER32
    // Every stored byte is under a chunk CRC, which libpng checks, so damage
    // still fails; zlib's checksum over the inflated pixels on top of that
    // is a tenth of a big picture's decode.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (int(w) != width || int(h) != height) png_error(png, "the picture's size changed");
    if (interlace != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngRowsResult::Unsupported;
    }
    // Whatever the file holds, rows come out as 8-bit RGBA.
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (keyed) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !keyed) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // 0xAARRGGBB words: B, G, R, A in memory on little-endian machines.
    if (layout == PixelLayout::ARGB32) {
        if constexpr (std::endian::native == std::endian::little) png_set_bgr(png);
        else png_set_swap_alpha(png);
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row layout");
    state->row.resize(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        png_read_row(png, state->row.data(), nullptr);
        sink(y, state->row.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return PngRowsResult::Ok;
}
