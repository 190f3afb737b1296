/*
 * Fixes the scale and a steady-clock origin together on first use, then derives ticks and
 * deadlines from that pair. Real durations are multiplied by the scale when reported and divided
 * by it when turned into waits. The environment is not read again, so the conversions agree.
 */
#include "kernel/clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::kernel {

namespace {

using std::chrono::steady_clock;

struct Clock {
    double scale;
    steady_clock::time_point origin;
    double origin_ms;
};

Clock make_clock() {
    double scale = 1.0;
    if (const char* text = std::getenv("TANDRO_TIME_SCALE")) {
        const double parsed = detail::parse_time_scale(text);
        if (parsed > 0)
            scale = parsed;
        else
            std::fprintf(stderr, "tandro: ignoring TANDRO_TIME_SCALE=\"%s\" (not a positive number)\n",
                         text);
    }
    const auto origin = steady_clock::now();
    const double origin_ms =
        std::chrono::duration<double, std::milli>(origin.time_since_epoch()).count();
    return {scale, origin, origin_ms};
}

const Clock& the_clock() {
    // Built once even if threads race here, and not deleted, so calls during static destruction
    // still work.
    static const Clock* clock = new Clock(make_clock());
    return *clock;
}

} // namespace

double detail::parse_time_scale(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // end == text catches input without a number, *end trailing characters: "2x" gives 0.
    if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0) return 0;
    return value;
}

double time_scale() { return the_clock().scale; }

DWORD tick_count() {
    const Clock& clock = the_clock();
    const double real_ms =
        std::chrono::duration<double, std::milli>(steady_clock::now() - clock.origin).count();
    // At scale 10, 50 real ms add 500. Going through 64 bits makes the DWORD wrap modulo 2^32.
    const double ms = clock.origin_ms + real_ms * clock.scale;
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

Deadline Deadline::after(DWORD milliseconds) {
    if (milliseconds == INFINITE) return never();
    const std::chrono::duration<double, std::milli> real(milliseconds / time_scale());
    return Deadline(steady_clock::now() +
                    std::chrono::duration_cast<steady_clock::duration>(real));
}

DWORD Deadline::remaining_ms() const {
    if (is_infinite()) return INFINITE;
    const auto left = at_ - steady_clock::now();
    if (left <= steady_clock::duration::zero()) return 0;
    const double ms = std::chrono::duration<double, std::milli>(left).count() * time_scale();
    // Rounding up keeps 0.2 ms left from being reported as 0 too early.
    const double rounded = std::ceil(ms);
    // INFINITE is reserved for "no end".
    return rounded >= double{INFINITE} ? INFINITE - 1 : static_cast<DWORD>(rounded);
}

} // namespace platform::kernel
