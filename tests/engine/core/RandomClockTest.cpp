#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

TEST(Random, IntRangeExcludesUpperBound) {
    Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(50, 61);
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 61);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 11u);  // 50..60 all reachable
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::Seed(4);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000) + Random::Range(0.0f, 1.0f));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

struct ClockCase {
    const char* text;
    bool ok;
    int dateNumber;
};

TEST(Clock, ParsesLocalTimeWithoutZoneConversion) {
    const ClockCase cases[] = {
        {"2026-12-23 07:53:00", true, 20261223}, {"1970-01-01 00:00:00", true, 19700101},
        {"2024-02-29 23:59:59", true, 20240229}, {"2026-02-30 10:00:00", false, 0},
        {"2026-13-01 10:00:00", false, 0},       {"2026-12-23", false, 0},
        {"2026-12-23 07:53:00x", false, 0},      {"", false, 0},
    };
    for (const auto& c : cases) {
        double s = -1;
        EXPECT_EQ(Clock::Parse(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Clock::ToFields(s).DateNumber(), c.dateNumber) << c.text;
        }
    }
    double epoch = -1;
    ASSERT_TRUE(Clock::Parse("1970-01-02 00:00:01", epoch));
    EXPECT_EQ(epoch, 86401.0);
}

TEST(Clock, AdvancesAcrossMidnight) {
    double s = 0;
    ASSERT_TRUE(Clock::Parse("2026-12-31 23:59:30", s));
    Clock::Set(s);
    Clock::Advance(45);
    DateTime f = Clock::Fields();
    EXPECT_EQ(f.DateNumber(), 20270101);
    EXPECT_EQ(f.hour * 3600 + f.minute * 60 + f.second, 15);
}
