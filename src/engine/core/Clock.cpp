/*
 * Keeps the game's local time as one number of seconds and converts it to and from calendar
 * fields, text and date numbers. Tick moves it each frame, either by reading the OS clock plus a
 * stored offset or by adding the frame's seconds. Set, Advance and FollowSystem adjust that
 * offset, so the game's time carries on from where it stands instead of jumping back to the OS
 * time.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace chr = std::chrono;

namespace {
// Each write goes through Clamped, so it stays within MinSeconds..MaxSeconds and is never NaN.
double g_now = 0;
// While following the OS clock: the game's clock minus the OS local time.
double g_offset = 0;
bool g_follow = false;
Clock::SystemSource g_source = nullptr;

constexpr long long kDaySeconds = 86400;

long long DaysFromCivil(int y, int m, int d) {
    chr::sys_days days{chr::year{y} / chr::month{unsigned(m)} / chr::day{unsigned(d)}};
    return days.time_since_epoch().count();
}

// The OS local time: UTC seconds plus the zone's offset, with the fraction.
double SystemLocalNow() {
    const chr::system_clock::time_point now = chr::system_clock::now();
    const std::time_t t = chr::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // If to_time_t rounded up, this is negative and the sum below still comes out right.
    const double fraction = chr::duration<double>(now - chr::system_clock::from_time_t(t)).count();
    return double(t) + double(local.tm_gmtoff) + fraction;
}

double OsNow() { return g_source ? g_source() : SystemLocalNow(); }

double Clamped(double s) {
    // std::clamp would hand NaN back, and ToFields could not cast it to an integer.
    if (std::isnan(s)) return Clock::MinSeconds();
    return std::clamp(s, Clock::MinSeconds(), Clock::MaxSeconds());
}

// Unsigned digits; from_chars reports a value too big for an int instead of
// wrapping it, so huge years fail here or at the range check.
const char* Number(const char* p, const char* end, int& out) {
    // from_chars alone would accept a leading minus sign.
    if (p == end || *p < '0' || *p > '9') return nullptr;
    auto [next, ec] = std::from_chars(p, end, out);
    return ec == std::errc() ? next : nullptr;
}
}  // namespace

double Clock::MinSeconds() { return 0; }

double Clock::MaxSeconds() {
    // The last day's start plus 86399 seconds, which is 23:59:59.
    static const double max = double(DaysFromCivil(kLastYear, 12, 31) * kDaySeconds + kDaySeconds - 1);
    return max;
}

bool Clock::InRange(double s) { return s >= MinSeconds() && s <= MaxSeconds(); }

// Leaves the time and offset as they are, so a following clock shifts to the new source at its
// next Tick.
void Clock::SetSystemSource(SystemSource source) { g_source = source; }

void Clock::ResetToSystem() {
    g_offset = 0;
    g_now = Clamped(OsNow());
}

void Clock::Set(double s) {
    g_now = Clamped(s);
    // With the OS at 1000, Set(5000) stores 4000; when the OS reads 1010, Tick gives 5010.
    if (g_follow) g_offset = g_now - OsNow();
}

void Clock::FollowSystem(bool follow) {
    g_follow = follow;
    // Taken afresh, since the OS clock ran on while the game's clock was not following it.
    if (follow) g_offset = g_now - OsNow();
}

bool Clock::FollowsSystem() { return g_follow; }

void Clock::Tick(double frameSeconds) {
    if (g_follow)
        g_now = Clamped(OsNow() + g_offset);
    else
        Advance(frameSeconds);
}

void Clock::Advance(double s) {
    // An infinite step would otherwise pin the clock to an end of its range.
    if (!std::isfinite(s)) return;
    const double before = g_now;
    g_now = Clamped(g_now + s);
    // Adds the distance really moved, so pushing against an end of the range does not pile up in
    // the offset.
    g_offset += g_now - before;
}

double Clock::Now() { return g_now; }
DateTime Clock::Fields() { return ToFields(g_now); }

// Writes seconds only on success. Digit counts are not checked, so "2026-2-3 4:5:6" parses too.
bool Clock::Parse(const std::string& text, double& seconds) {
    DateTime f;
    const char* p = text.data();
    const char* end = p + text.size();
    int* fields[] = {&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second};
    const char separators[] = "-- ::";
    for (int i = 0; i < 6; ++i) {
        if (!(p = Number(p, end, *fields[i]))) return false;
        if (i < 5) {
            if (p == end || *p != separators[i]) return false;
            ++p;
        }
    }
    if (p != end) return false;
    if (f.year < kFirstYear || f.year > kLastYear || f.hour > 23 || f.minute > 59 || f.second > 60) return false;
    const chr::year_month_day date{chr::year{f.year}, chr::month{unsigned(f.month)}, chr::day{unsigned(f.day)}};
    if (!date.ok()) return false;  // rejects 2026-02-30 and month 13
    // Second 60 carries into the next minute, which at the end of 9999 would pass the maximum.
    seconds = std::min(FromFields(f), MaxSeconds());
    return true;
}

DateTime Clock::ToFields(double s) {
    // Whole seconds, rounded down: 90061.5 becomes 90061, which is day 1 plus 3661 seconds, or
    // 1970-01-02 01:01:01.
    const chr::sys_seconds at{chr::seconds{(long long)std::floor(Clamped(s))}};
    const chr::sys_days day = chr::floor<chr::days>(at);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss time{at - day};
    DateTime f;
    f.year = int(date.year());
    f.month = int(unsigned(date.month()));
    f.day = int(unsigned(date.day()));
    f.hour = int(time.hours().count());
    f.minute = int(time.minutes().count());
    f.second = int(time.seconds().count());
    return f;
}

double Clock::FromFields(const DateTime& f) {
    const int year = std::clamp(f.year, kFirstYear, kLastYear);
    // The time fields are simply added, so a value past its usual range carries over; the 64-bit
    // constants keep the products from overflowing an int.
    return double(DaysFromCivil(year, f.month, f.day) * kDaySeconds + f.hour * 3600LL + f.minute * 60LL + f.second);
}

bool Clock::DaysOf(int dateNumber, long long& days) {
    if (dateNumber < 0) return false;
    // 20260301 splits into 2026, 3 and 1. Years before 1970 are accepted and give negative days:
    // 19691231 is -1.
    const chr::year_month_day date{chr::year{dateNumber / 10000}, chr::month{unsigned(dateNumber / 100 % 100)},
                                   chr::day{unsigned(dateNumber % 100)}};
    if (!date.ok()) return false;
    days = chr::sys_days{date}.time_since_epoch().count();
    return true;
}

std::string Clock::Format(double s) {
    // ToFields clamps, so the year has four digits and the text's 19 characters fit the buffer.
    const DateTime f = ToFields(s);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}
