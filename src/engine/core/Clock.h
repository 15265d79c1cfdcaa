#pragma once
#include <string>

// Local wall-clock time, with no time-zone conversion: the digits the device
// shows, counted as seconds since 1970-01-01 00:00.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int DateNumber() const { return year * 10000 + month * 100 + day; }  // yyyyMMdd
};

// The game's clock. It keeps to the years 1970..9999, so every date number
// fits its int. It either follows the OS wall clock (real-time runs: a stall
// or a system sleep shows as time gone by) or moves only by Advance (runs
// with a fixed frame time, which stay deterministic).
class Clock {
public:
    static constexpr int kFirstYear = 1970, kLastYear = 9999;
    // 1970-01-01 00:00:00 and 9999-12-31 23:59:59 in seconds.
    static double MinSeconds();
    static double MaxSeconds();
    static bool InRange(double seconds);

    // Where the OS local time is read (seconds since 1970-01-01 as the device
    // shows them); nullptr restores the OS. Tests stand in a clock of their own.
    using SystemSource = double (*)();
    static void SetSystemSource(SystemSource source);

    // Starts from the OS local time.
    static void ResetToSystem();
    static void Set(double secondsSinceEpoch);
    // While following, Tick reads the OS clock and Advance shifts the clock
    // against it; otherwise Tick advances it by the frame's seconds.
    static void FollowSystem(bool follow);
    static bool FollowsSystem();
    static void Tick(double frameSeconds);
    // Parses "YYYY-MM-DD HH:MM:SS" with a year in 1970..9999; false on bad text.
    static bool Parse(const std::string& text, double& seconds);
    // Moves the clock by seconds, kept within the range.
    static void Advance(double seconds);
    static double Now();
    static DateTime Fields();
    // Seconds outside the range read as its nearest end.
    static DateTime ToFields(double secondsSinceEpoch);
    // Years outside the range count as its nearest end; the day must exist.
    static double FromFields(const DateTime& t);
    // Days since 1970-01-01 of a yyyyMMdd date number; false when it names
    // no date.
    static bool DaysOf(int dateNumber, long long& days);
    // "YYYY-MM-DD HH:MM:SS", for messages.
    static std::string Format(double secondsSinceEpoch);
};
