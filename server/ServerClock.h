#pragma once
#include <cstdint>

// Where the server takes its time from; tests hand in one they move by hand.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    // Microseconds since 1970 in UTC: what the store records.
    virtual int64_t NowMicros() = 0;
    // 100-ns ticks of the local wall clock read as UTC, the form of app_ts.
    virtual int64_t LocalTicks() = 0;
};

class SystemServerClock : public ServerClock {
public:
    int64_t NowMicros() override;
    int64_t LocalTicks() override;
};
