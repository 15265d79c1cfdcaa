// Box2D times every step and island solve for a profile we never read; each
// reading is a gettimeofday call, about a tenth of a simulated frame. These
// definitions stand in for the library's own (its calls to them go through
// the dynamic linker, so ours are the ones it reaches): the step reads no
// clock and its profile stays zero. The engine links them in on purpose
// (see the physics part's link options), as nothing else refers to them.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
#if defined(__linux__) || defined(__APPLE__)
    m_start_sec = 0;
    m_start_usec = 0;
#endif
}

float b2Timer::GetMilliseconds() const { return 0.0f; }
