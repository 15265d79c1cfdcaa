#pragma once
#include <string>

// Local wall-clock time, with no time-zone conversion: the digits the device
// shows, counted as seconds since 1970-01-01 00:00.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int DateNumber() const { return year * 10000 + month * 100 + day; }  // yyyyMMdd
};

class Clock {
public:
    // Starts from the OS local time.
    static void ResetToSystem();
    static void Set(double secondsSinceEpoch);
    // Parses "YYYY-MM-DD HH:MM:SS"; returns false on bad text.
    static bool Parse(const std::string& text, double& seconds);
    static void Advance(double seconds);
    static double Now();
    static DateTime Fields();
    static DateTime ToFields(double secondsSinceEpoch);
    static double FromFields(const DateTime& t);
};
