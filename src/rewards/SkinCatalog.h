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

// Each look's name, Chinese and English.
struct Name {
    const char* zh;
    const char* en;
};
inline constexpr Name kNames[kCount] = {
    {"橘猫", "Ginger"},    {"围巾猫", "Frost"},   {"铃铛猫", "Midnight"}, {"机械猫", "Robo Cat"},
    {"小黄狗", "Buddy"},   {"斑点狗", "Dotty"},   {"棒球狗", "Slugger"},  {"超人狗", "Super Pup"},
    {"青蛙", "Hopper"},    {"花花蛙", "Blossom"}, {"耳机蛙", "DJ Frog"},  {"国王蛙", "Frog King"},
    {"小灰鼠", "Pip"},     {"蝴蝶结鼠", "Bow"},   {"飞行鼠", "Pilot"},    {"魔法鼠", "Wizard"},
};
}  // namespace SkinCatalog
