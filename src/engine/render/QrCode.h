#pragma once
#include <string_view>

#include "engine/render/Sprite.h"

// QR codes over libqrencode: black modules on white with the standard quiet
// zone of four modules, each module a whole number of pixels so the code
// stays sharp when drawn at the image's own size.
namespace QrCode {
// The code of text in an image at most maxSide pixels wide (never below one
// pixel a module); false when the text cannot be encoded.
bool Render(std::string_view text, int maxSide, Image& out);
}  // namespace QrCode
