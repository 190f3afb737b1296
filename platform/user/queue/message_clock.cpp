/*
 * Derives a stamp by measuring the nanoseconds since an origin taken on first use, scaling them to
 * milliseconds and adding them to the tick count read at that same origin.
 */
#include "user/queue/message_clock.h"

#include <time.h>

#include <cstdint>

#include "kernel/clock.h"

namespace platform::user {

namespace {

std::int64_t coarse_ns() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

struct Calibration {
    std::int64_t coarse_origin_ns;
    DWORD tick_origin;
    double ms_per_ns;
};

const Calibration& calibration() {
    static const Calibration* c = [] {
        const std::int64_t coarse = coarse_ns();
        return new Calibration{coarse, kernel::tick_count(), kernel::time_scale() / 1e6};
    }();
    return *c;
}

} // namespace

DWORD message_time() {
    const Calibration& c = calibration();
    const double elapsed_ms = static_cast<double>(coarse_ns() - c.coarse_origin_ns) * c.ms_per_ns;
    // Narrowing from 64 bits wraps modulo 2^32, and so does the sum, as a DWORD tick count does.
    return c.tick_origin + static_cast<DWORD>(static_cast<std::uint64_t>(elapsed_ms));
}

} // namespace platform::user
