#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Bytes as hex digits, two a byte, high digit first.
namespace Hex {
std::string Upper(const uint8_t* bytes, size_t n);
std::string Lower(const uint8_t* bytes, size_t n);
// The digit of a value 0..15.
inline char UpperDigit(unsigned v) { return "0123456789ABCDEF"[v & 15]; }
inline char LowerDigit(unsigned v) { return "0123456789abcdef"[v & 15]; }
}  // namespace Hex
