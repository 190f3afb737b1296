// The platform clock: GetTickCount, Sleep and every timeout of the layer run on it.
// TANDRO_TIME_SCALE=K (read once) makes it run K times faster than real time: the tick count
// advances K ms per real ms and a timeout of T ms lasts T/K real ms.
#pragma once

#include <chrono>

#include <platform/win32/types.h>

namespace platform::kernel {

// How many platform milliseconds pass per real millisecond (1 unless TANDRO_TIME_SCALE says).
double time_scale();

// Platform milliseconds since an arbitrary start, truncated to 32 bits as GetTickCount is.
DWORD tick_count();

// The end of a timeout given in platform milliseconds; INFINITE never expires.
class Deadline {
public:
    using time_point = std::chrono::steady_clock::time_point;

    static Deadline after(DWORD milliseconds);
    static Deadline never() { return Deadline(time_point::max()); }

    bool is_infinite() const { return at_ == time_point::max(); }
    bool has_passed() const { return !is_infinite() && std::chrono::steady_clock::now() >= at_; }
    // Platform milliseconds left (rounded up), 0 once passed, INFINITE for a wait without end.
    DWORD remaining_ms() const;
    // For condition-variable waits; time_point::max() for a wait without end.
    time_point steady_time() const { return at_; }

private:
    explicit Deadline(time_point at) : at_(at) {}
    time_point at_;
};

namespace detail {
// Parses a TANDRO_TIME_SCALE value: a positive finite number, or 0 when it is not one.
double parse_time_scale(const char* text);
} // namespace detail

} // namespace platform::kernel
