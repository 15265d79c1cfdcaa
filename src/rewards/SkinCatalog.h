#pragma once
#include <array>

// The catalogue of the sixteen looks: id = 4 x character + variant; ids 0, 4,
// 8 and 12 are the characters themselves.
namespace SkinCatalog {
inline constexpr int kCount = 16;
inline constexpr std::array<int, 4> kAnimalSkin{0, 4, 8, 12};
// Gold price by id; id 3 is the seven-day gift's and is out of reach.
inline constexpr std::array<int, kCount> kPrice{0,   400, 800, 999999, 200, 400, 800, 1600,
                                                200, 400, 800, 1600,   200, 400, 800, 1600};
inline constexpr int kGiftOnlySkin = 3;
}  // namespace SkinCatalog
