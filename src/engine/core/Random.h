#pragma once
#include <cstdint>
#include <random>

// The one random source of the game; seeded from --seed for repeatable runs.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    // Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};
