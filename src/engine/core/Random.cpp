/*
 * Every draw advances one shared engine, so the order of calls affects later results.
 */
#include "engine/core/Random.h"

namespace {
// A fixed starting seed makes unseeded runs repeatable too.
std::mt19937_64 g_engine{20261223};
}

void Random::Seed(uint64_t seed) { g_engine.seed(seed); }
std::mt19937_64& Random::Engine() { return g_engine; }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(g_engine);
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits over [0, 2^24] hit both ends exactly.
    uint64_t bits = g_engine() % ((1u << 24) + 1);
    return a + (b - a) * (float(bits) / float(1u << 24));
}

float Random::Value() { return Range(0.0f, 1.0f); }
