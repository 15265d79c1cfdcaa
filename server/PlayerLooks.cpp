/*
 * Hashes an open id once and takes the skin, the adjective and the number from different bits, so
 * nothing is stored and two ids may share a name.
 */
#include "PlayerLooks.h"

#include <cstdint>

namespace {
// One index must mean the same word in both rows.
constexpr const char* kAdjectives[2][16] = {
    {"Sunny", "Brave", "Lucky", "Happy", "Swift", "Jolly", "Cosy", "Merry", "Bouncy", "Clever", "Gentle", "Mighty",
     "Nimble", "Plucky", "Sleepy", "Zippy"},
    {"阳光", "勇敢", "幸运", "快乐", "敏捷", "开心", "温暖", "欢乐", "蹦跳", "聪明", "温柔", "强壮", "灵巧", "大胆",
     "困困", "飞快"},
};
constexpr const char* kCharacters[2][4] = {{"Cat", "Dog", "Frog", "Mouse"}, {"猫咪", "小狗", "青蛙", "老鼠"}};

// FNV-1a: the same id gives the same look on every server and in every build.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
}  // namespace

PlayerLook LookOf(const std::string& openUid, bool chinese) {
    const uint32_t h = Hash(openUid);
    const int lang = chinese ? 1 : 0;
    PlayerLook look;
    look.skin = int(h % 16);
    look.character = kCharacters[lang][look.skin / 4];
    // Always two digits, 10 to 99. A hash of 0x1234 gives skin 4 (Dog), adjective 3 (Happy) and 10
    // + 18, so "Happy Dog 28".
    const std::string number = std::to_string(10 + (h >> 8) % 90);
    look.name = std::string(kAdjectives[lang][(h >> 4) % 16]) + (chinese ? "" : " ") + look.character + " " + number;
    return look;
}
