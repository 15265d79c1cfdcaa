#pragma once
#include <limits>

// a + b, held at the int range's ends instead of wrapping: a stored counter
// (gold, cards, counts) at its maximum stays there.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}
