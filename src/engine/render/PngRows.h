#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

// Receives decoded rows in order, top first: row y, width x 4 bytes.
using RowSink = std::function<void(int y, const uint8_t* row)>;

enum class PngRowsResult {
    Ok,           // every row was delivered
    Unsupported,  // interlaced: nothing delivered, decode it whole instead
    Failed,       // not a PNG of that size, or broken (some rows may have arrived)
};

// A PNG's size and whether it is surely opaque (grey or RGB with no
// transparency chunk before its image data), from the file's first bytes
// without decoding it. When those bytes end before the image data, opacity
// is unknown and reads as false. False for anything that is not a PNG.
bool ReadPngHeader(const std::string& head, int& width, int& height, bool& opaque);

// Decodes PNG bytes of the expected size row by row into layout, holding
// one row at a time rather than the whole picture. error says why on Failed.
PngRowsResult DecodePngRows(const std::string& bytes, int width, int height, PixelLayout layout, const RowSink& sink,
                            std::string& error);
