/*
 * Encodes text with libqrencode and paints its dark modules as black squares into an opaque white
 * RGBA image.
 */
#include "engine/render/QrCode.h"

#include <qrencode.h>

#include <algorithm>
#include <string>

namespace {
constexpr int kQuiet = 4;
}

bool QrCode::Render(std::string_view text, int maxSide, Image& out) {
    if (text.empty()) return false;
    std::string copy(text);
    // Medium error correction: survives a share picture's scaling and JPEG
    // recompression by the receiving app.
    QRcode* code = QRcode_encodeString(copy.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return false;
    const int modules = code->width + 2 * kQuiet;
    // Rounds down to whole pixels: a 21-module code is 29 with its borders, so maxSide 300 gives
    // scale 10 and a 290 pixel side. A maxSide below 29 still gets scale 1.
    const int scale = std::max(1, maxSide / modules);
    const int side = modules * scale;
    out.width = out.height = side;
    out.name = "QrCode";
    out.opaque = true;
    out.rgba.assign(size_t(side) * side * 4, 255);
    for (int my = 0; my < code->width; ++my)
        for (int mx = 0; mx < code->width; ++mx) {
            // Only the lowest bit tells dark from light; libqrencode keeps other flags in the
            // rest.
            if (!(code->data[my * code->width + mx] & 1)) continue;
            for (int y = 0; y < scale; ++y) {
                uint8_t* row = &out.rgba[(size_t((my + kQuiet) * scale + y) * side + size_t(mx + kQuiet) * scale) * 4];
                for (int x = 0; x < scale; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 0;
            }
        }
    QRcode_free(code);
    return true;
}
