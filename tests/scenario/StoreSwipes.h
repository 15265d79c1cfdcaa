#pragma once
#include <string>

// Script lines that swipe the store's carousel n looks to the left, one
// swipe every 30 frames from frame 50: the centred look's id goes up by n.
inline std::string SwipesLeft(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const int f = 50 + 30 * i;
        s += std::to_string(f) + " down 540 960\n" + std::to_string(f + 2) + " move 440 960\n" +
             std::to_string(f + 4) + " move 340 960\n" + std::to_string(f + 6) + " up\n";
    }
    return s;
}
