#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
double g_now = 0;

// Days from 1970-01-01 for a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}
}  // namespace

void Clock::ResetToSystem() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime f{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    g_now = FromFields(f);
}

void Clock::Set(double s) { g_now = s; }
void Clock::Advance(double s) { g_now += s; }
double Clock::Now() { return g_now; }
DateTime Clock::Fields() { return ToFields(g_now); }

bool Clock::Parse(const std::string& text, double& seconds) {
    DateTime f;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second,
                    &tail) != 6)
        return false;
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour < 0 || f.hour > 23 || f.minute < 0 ||
        f.minute > 59 || f.second < 0 || f.second > 60)
        return false;
    seconds = FromFields(f);
    return ToFields(seconds).day == f.day;  // rejects 2026-02-30
}

DateTime Clock::ToFields(double s) {
    long long whole = (long long)std::floor(s);
    long long days = whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400);
    long long rest = whole - days * 86400;
    DateTime f;
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = int(rest / 3600);
    f.minute = int(rest % 3600 / 60);
    f.second = int(rest % 60);
    return f;
}

double Clock::FromFields(const DateTime& f) {
    return double(DaysFromCivil(f.year, f.month, f.day) * 86400LL + f.hour * 3600LL + f.minute * 60LL + f.second);
}
