/*
 * Checks row-by-row PNG decoding against a small picture computed from a formula. WritePicture
 * encodes that picture with libpng into a string in the requested format, DecodePngRows hands its
 * rows to a callback, and the tests compare the collected bytes with Expected. Writer and checks
 * share that one formula, so a change to it moves both sides together. The last test takes the
 * longer path, through a file on disk and the sprite loader.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/images/PngRows.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Resources.h"

namespace {
constexpr int kW = 7, kH = 5;

// The test picture: every pixel differs, alpha varies by column.
std::array<uint8_t, 4> Expected(int x, int y, bool alpha, bool grey) {
    // Stays within a byte: the largest value, at x = 6 and y = 4, is 20 + 180 + 28 = 228. No two
    // pixels share a value, so a swapped row or column shows up even in the grey picture.
    uint8_t v = uint8_t(20 + 30 * x + 7 * y);
    // Column 0 gets alpha 0 and column 6 gets 240, so the colour of a fully transparent pixel must
    // also survive decoding.
    uint8_t a = alpha ? uint8_t(x * 40) : 255;
    if (grey) return {v, v, v, a};
    return {v, uint8_t(200 - 25 * y), uint8_t(x * y * 9), a};
}

// The write callback for libpng. The io pointer is the string given to png_set_write_fn, which
// must outlive the png struct.
void Append(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A PNG of the test picture in a given colour type, depth and interlacing.
std::string WritePicture(int colourType, int depth, bool interlaced) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, kW, kH, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    bool grey = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
    // The palette colour type lacks the alpha bit, but this picture carries its alpha in a
    // separate chunk, so it is added by hand.
    bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || palette;
    if (palette) {
        // One entry per pixel, with its alpha in the transparency chunk.
        std::vector<png_color> entries;
        std::vector<png_byte> trans;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Entries are pushed row by row, 35 in all, which fits the 256 that an 8-bit index
                // can reach. The index written for each pixel below relies on this order.
                auto e = Expected(x, y, true, false);
                entries.push_back({e[0], e[1], e[2]});
                trans.push_back(e[3]);
            }
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
        png_set_tRNS(png, info, trans.data(), int(trans.size()), nullptr);
    }
    png_write_info(png, info);
    if (depth == 16) png_set_swap(png);  // rows below are little-endian words
    // Samples per pixel: 1 for palette or grey, 2 for grey with alpha, 3 for rgb and 4 for rgba.
    int channels = palette ? 1 : (grey ? 1 : 3) + (alpha ? 1 : 0);
    int bytesPer = depth / 8;
    std::vector<png_byte> rows(size_t(kW) * kH * size_t(channels * bytesPer));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            auto e = Expected(x, y, alpha, grey);
            png_byte* p = &rows[(size_t(y) * kW + x) * size_t(channels * bytesPer)];
            if (palette) {
                p[0] = png_byte(y * kW + x);
                continue;
            }
            std::vector<uint8_t> values;
            if (grey) values = {e[0]};
            else values = {e[0], e[1], e[2]};
            if (alpha) values.push_back(e[3]);
            for (size_t c = 0; c < values.size(); ++c) {
                if (depth == 16) {
                    // Multiplying by 257 repeats the byte in both halves of the word, so 124
                    // (0x7C) becomes 0x7C7C and reducing it to 8 bits gives back exactly 124.
                    unsigned word = values[c] * 257u;
                    p[c * 2] = png_byte(word & 0xff);
                    p[c * 2 + 1] = png_byte(word >> 8);
                } else {
                    p[c] = values[c];
                }
            }
        }
    // These point into rows, which must not be resized before the image is written.
    // png_write_image makes the interlace passes itself, so the same pointers serve both cases.
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kH; ++y) pointers.push_back(&rows[size_t(y) * kW * size_t(channels * bytesPer)]);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
}  // namespace

TEST(PngRows, EveryColourTypeComesOutAsRowsOfRgbaOrArgbWords) {
    struct Case {
        const char* name;
        int colourType, depth;
        bool alpha, grey;
    };
    const Case cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, true, false},       {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, true},       {"grey alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, true},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGBA, 16, true, false}, {"palette", PNG_COLOR_TYPE_PALETTE, 8, true, false},
    };
    for (const Case& c : cases) {
        std::string file = WritePicture(c.colourType, c.depth, false);
        for (PixelLayout layout : {PixelLayout::RGBA, PixelLayout::ARGB32}) {
            std::vector<int> order;
            std::vector<uint8_t> got;
            std::string error;
            PngRowsResult r = DecodePngRows(file, kW, kH, layout, [&](int y, const uint8_t* row) {
                order.push_back(y);
                got.insert(got.end(), row, row + kW * 4);
            }, error);
            ASSERT_EQ(r, PngRowsResult::Ok) << c.name << ": " << error;
            EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << c.name;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    auto e = Expected(x, y, c.alpha, c.grey);
                    const uint8_t* p = &got[(size_t(y) * kW + x) * 4];
                    // Builds the word from its lowest byte up, as a little-endian machine would
                    // read it. Pixel (3, 2) of the rgba picture is 124, 150, 54 with alpha 120, so
                    // its ARGB word is 0x787C9636 and its bytes come as 0x36, 0x96, 0x7C, 0x78.
                    uint32_t word = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                    std::array<uint8_t, 4> rgba = layout == PixelLayout::RGBA
                        ? std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]}
                        : std::array<uint8_t, 4>{uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word), uint8_t(word >> 24)};
                    ASSERT_EQ(rgba, e) << c.name << " at " << x << "," << y;
                }
        }
    }
}

TEST(PngRows, BrokenOrMismatchedFilesFailAndInterlacedOnesAreLeftToTheWholeDecoder) {
    std::string good = WritePicture(PNG_COLOR_TYPE_RGBA, 8, false);
    // The last byte of the pixel data (zlib's checksum), its chunk's CRC left as it was.
    std::string damaged = good;
    size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // A chunk is a four-byte big-endian length, a four-byte type, then its data. The two low
    // length bytes are enough for a picture this small, and the data starts at idat + 4, so its
    // last byte is at idat + 4 + length - 1.
    size_t length = size_t(uint8_t(good[idat - 2])) << 8 | uint8_t(good[idat - 1]);
    damaged[idat + 4 + length - 1] ^= 0x01;
    struct Case {
        const char* name;
        std::string bytes;
        int w, h;
        PngRowsResult want;
    };
    const Case cases[] = {
        {"not a png", "hello, world", kW, kH, PngRowsResult::Failed},
        {"cut short", good.substr(0, good.size() / 2), kW, kH, PngRowsResult::Failed},
        {"other size", good, kW + 1, kH, PngRowsResult::Failed},
        {"damaged", damaged, kW, kH, PngRowsResult::Failed},
        {"interlaced", WritePicture(PNG_COLOR_TYPE_RGBA, 8, true), kW, kH, PngRowsResult::Unsupported},
    };
    for (const Case& c : cases) {
        int rows = 0;
        std::string error;
        PngRowsResult r = DecodePngRows(c.bytes, c.w, c.h, PixelLayout::RGBA, [&](int, const uint8_t*) { ++rows; }, error);
        EXPECT_EQ(r, c.want) << c.name;
        // A failed decode may already have delivered rows, so only its message is checked. An
        // unsupported file must deliver none, or a caller that turns to another decoder would get
        // rows twice.
        if (c.want == PngRowsResult::Failed) {
            EXPECT_FALSE(error.empty()) << c.name;
        } else {
            EXPECT_EQ(rows, 0) << c.name;
        }
    }
}

TEST(PngRows, LoadedInterlacedPictureStillDecodesRowByRow) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "Sprites");
    std::ofstream(dir.path / "Sprites/Woven.png", std::ios::binary) << WritePicture(PNG_COLOR_TYPE_RGBA, 8, true);
    Log::ClearCaptured();
    Assets::SetRoots({dir.path.string()});
    SpritePtr s = Resources::LoadSprite("Sprites/Woven");
    // The roots are emptied before the rows are decoded, so decodeRows has to work without looking
    // the path up again.
    Assets::SetRoots({});
    ASSERT_TRUE(s && s->image->decodeRows);
    std::vector<uint8_t> got;
    ASSERT_TRUE(s->image->decodeRows(*s->image, PixelLayout::RGBA,
                                     [&](int, const uint8_t* row) { got.insert(got.end(), row, row + kW * 4); }));
    ASSERT_EQ(got.size(), size_t(kW) * kH * 4);
    auto e = Expected(3, 2, true, false);
    // Pixel (3, 2) starts at byte (2 * 7 + 3) * 4 = 68. The extra parentheses keep the macro from
    // splitting its argument at the commas inside the braces.
    EXPECT_EQ((std::array<uint8_t, 4>{got[(2 * kW + 3) * 4], got[(2 * kW + 3) * 4 + 1], got[(2 * kW + 3) * 4 + 2],
                                      got[(2 * kW + 3) * 4 + 3]}),
              e);
    EXPECT_TRUE(Log::ErrorLines().empty());
}
