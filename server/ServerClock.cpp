/*
 * Reads the system clock for UTC microseconds and takes local ticks from RequestCheck's own
 * conversion.
 */
#include "ServerClock.h"

#include <chrono>

#include "RequestCheck.h"

int64_t SystemServerClock::NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemServerClock::LocalTicks() { return RequestCheck::LocalTicksNow(); }
