#pragma once
#include <string>

// A friendly, stable face for a visitor on the rank page: one of the game's
// sixteen looks and a name built from it ("Lucky Frog 27", "幸运青蛙 27"),
// both drawn from the open id, so a player keeps them in both languages.
struct PlayerLook {
    int skin = 0;      // 0..15; character = skin / 4 (cat, dog, frog, mouse)
    std::string name;  // plain text, not escaped
    std::string character;  // the character's name, for the picture's alt text
};

PlayerLook LookOf(const std::string& openUid, bool chinese);
