/*
 * The tests here drive Random and Clock, whose state belongs to the process and not to an object.
 * Each test therefore sets the seed or the time it depends on before it reads anything back.
 * Random is checked for its range ends and for repeatable sequences. Clock is checked first as a
 * converter between text, seconds and calendar fields, and then as a running clock moved by Set,
 * Advance and Tick, with and without following the system time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

TEST(Random, IntRangeExcludesUpperBound) {
    Random::Seed(3);
    std::set<int> seen;
    // With 2000 draws over 11 values, the chance of missing one is negligible, and the fixed seed
    // makes the outcome the same in each run.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(50, 61);
        ASSERT_GE(v, 50);
        ASSERT_LT(v, 61);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 11u);  // 50..60 all reachable
    // An empty range gives back its lower bound, and a range one wide has just that one value.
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
        // Both overloads add to each element, so the comparison fails if either of them ignores
        // the seed.
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000) + Random::Range(0.0f, 1.0f));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

struct ClockCase {
    const char* text;
    bool ok;
    // Year * 10000 + month * 100 + day, such as 20261223; for refused text it is 0 and not read.
    int dateNumber;
};

TEST(Clock, ParsesLocalTimeWithoutZoneConversion) {
    // The refused texts are impossible dates, a date without a time, a trailing character and an
    // empty string: the whole text has to match.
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
    // One day of 86400 seconds plus one second, so zero is 1970-01-01 00:00:00 with no zone offset
    // added.
    EXPECT_EQ(epoch, 86401.0);
}

TEST(Clock, AdvancesAcrossMidnight) {
    double s = 0;
    ASSERT_TRUE(Clock::Parse("2026-12-31 23:59:30", s));
    Clock::Set(s);
    // 30 of the 45 seconds reach midnight and the other 15 fall in the new year.
    Clock::Advance(45);
    DateTime f = Clock::Fields();
    EXPECT_EQ(f.DateNumber(), 20270101);
    EXPECT_EQ(f.hour * 3600 + f.minute * 60 + f.second, 15);
}

TEST(Clock, KeepsToTheYears1970To9999) {
    double last = 0;
    ASSERT_TRUE(Clock::Parse("9999-12-31 23:59:59", last));
    EXPECT_EQ(last, Clock::MaxSeconds());
    // Converting a NaN or an out-of-range double to an integer is undefined in C++, so ToFields
    // has to bring these into range first. The test accepts either end of the range for each of
    // them.
    const double cases[] = {-1, -1e300, 1e300, Clock::MaxSeconds() + 1, std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (double s : cases) {
        DateTime f = Clock::ToFields(s);
        EXPECT_TRUE(f.year == 1970 || f.year == 9999) << s;
        EXPECT_TRUE(f.DateNumber() == 19700101 || f.DateNumber() == 99991231) << s;
    }
    Clock::Set(last - 10);
    Clock::Advance(1e300);
    EXPECT_EQ(Clock::Now(), Clock::MaxSeconds());
    // A NaN or infinite step leaves the time where it was, while the huge finite steps around
    // these lines are clamped to the nearer end.
    Clock::Advance(std::nan(""));
    Clock::Advance(-HUGE_VAL);
    EXPECT_EQ(Clock::Now(), Clock::MaxSeconds());
    Clock::Advance(-1e300);
    EXPECT_EQ(Clock::Now(), 0);
    // 214749 * 10000 is 2147490000, just past the largest 32-bit int of 2147483647, so this year
    // would overflow a date number; it counts as 9999 instead.
    EXPECT_EQ(Clock::FromFields({214749, 1, 1, 0, 0, 0}), Clock::FromFields({9999, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Clock::Format(last), "9999-12-31 23:59:59");
}

TEST(Clock, FieldsRoundTripThroughEveryMonthEnd) {
    // Month ends and leap days over four centuries, both ways.
    for (int year : {1970, 1999, 2000, 2024, 2100, 2400, 9999})
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 28, 29, 30, 31}) {
                char text[32];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d 13:14:15", year, month, day);
                double s = 0;
                // 2000 and 2400 are leap years by the 400 rule, while 2100 is not by the 100 rule.
                const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
                const int days = month == 2 ? (leap ? 29 : 28) : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
                ASSERT_EQ(Clock::Parse(text, s), day <= days) << text;
                if (day > days) continue;
                DateTime f = Clock::ToFields(s);
                EXPECT_EQ(f.DateNumber(), year * 10000 + month * 100 + day) << text;
                EXPECT_EQ(f.hour * 3600 + f.minute * 60 + f.second, 13 * 3600 + 14 * 60 + 15) << text;
                // Exact comparison works because whole seconds of this size are held exactly in a
                // double.
                EXPECT_EQ(Clock::FromFields(f), s) << text;
            }
}

namespace {
double g_osNow = 0;
double StandInOs() { return g_osNow; }
}  // namespace

// A process that stood still (stopped, or the device asleep) for four seconds.
TEST(Clock, AStallCountsWhileFollowingTheSystemAndNotWithFixedFrames) {
    Clock::SetSystemSource(StandInOs);
    g_osNow = 50000;
    Clock::FollowSystem(true);
    Clock::Set(1000);
    Clock::Tick(1.0 / 60);
    // While following, the frame time passed to Tick is not added; the system time has not moved
    // since Set, so neither has the clock.
    EXPECT_DOUBLE_EQ(Clock::Now(), 1000);
    g_osNow += 4;
    Clock::Tick(1.0 / 60);
    EXPECT_DOUBLE_EQ(Clock::Now(), 1004) << "the stall shows as time gone by";
    Clock::Advance(3600);
    g_osNow += 0.5;
    Clock::Tick(1.0 / 60);
    // 1004 + 3600 from the jump + 0.5 of system time.
    EXPECT_DOUBLE_EQ(Clock::Now(), 4604.5) << "a jump stays on top of the OS time";

    Clock::FollowSystem(false);
    Clock::Set(1000);
    g_osNow += 4;
    Clock::Tick(0.05);
    EXPECT_DOUBLE_EQ(Clock::Now(), 1000.05) << "fixed frames count frames only";
    // The source stays set after the test ends, so without this the next test would read g_osNow,
    // which no longer moves.
    Clock::SetSystemSource(nullptr);
}

TEST(Clock, FollowingTheSystemClockKeepsJumpsAndIgnoresFrameTime) {
    Clock::FollowSystem(true);
    Clock::Set(1000);
    Clock::Advance(86400);  // a script's jump
    for (int i = 0; i < 10; ++i) Clock::Tick(100);  // frame time does not count
    // Counting the ten ticks would add 1000 seconds. The tolerance of one second leaves room for
    // real time passing during the test.
    EXPECT_NEAR(Clock::Now(), 87400, 1);
    Clock::FollowSystem(false);
    Clock::Tick(0.5);
    // Switching following off keeps the time reached, and Tick counts frame time again from there.
    EXPECT_NEAR(Clock::Now(), 87400.5, 1);
}
