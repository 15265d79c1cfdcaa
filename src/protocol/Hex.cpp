/*
 * Turns bytes into hex text in one shared loop, which takes the digit alphabet as a function.
 */
#include "protocol/Hex.h"

namespace Hex {
namespace {
std::string Encode(const uint8_t* bytes, size_t n, char (*digit)(unsigned)) {
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digit(bytes[i] >> 4);
        // The digit function masks with 15, so byte 0xA7 gives 7 here.
        out += digit(bytes[i]);
    }
    return out;
}
}  // namespace

std::string Upper(const uint8_t* bytes, size_t n) { return Encode(bytes, n, &UpperDigit); }
std::string Lower(const uint8_t* bytes, size_t n) { return Encode(bytes, n, &LowerDigit); }
}  // namespace Hex
