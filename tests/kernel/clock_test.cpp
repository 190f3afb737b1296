/*
 * Checks the time functions against the steady clock: tick count, Sleep, deadlines and the scale
 * that speeds them up. The scale comes from an environment variable, so the tests that set it run
 * in child processes and report back through exit code and stderr. Timing limits are loose
 * upwards, as a busy machine may delay any thread.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "kernel/clock.h"
#include "kernel_support.h"

using namespace kernel_test;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Zero stands for an unusable scale. The whole text has to be a positive, finite number, so "2x"
// is refused rather than read as 2.
TEST(Clock, TimeScaleValues) {
    const struct {
        const char* text;
        double scale;
    } cases[] = {{"1", 1}, {"20", 20}, {"0.5", 0.5}, {"1e3", 1000}, {"0", 0}, {"-3", 0},
                 {"fast", 0}, {"", 0}, {"2x", 0}, {"inf", 0}, {"nan", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::kernel::detail::parse_time_scale(c.text), c.scale) << c.text;
}

TEST(Clock, TickCountFollowsRealTimeUnscaled) {
    const DWORD start = ::GetTickCount();
    std::this_thread::sleep_for(milliseconds(50));
    // Unsigned subtraction stays right even when the tick count wraps between the two readings.
    const DWORD elapsed = ::GetTickCount() - start;
    // The margin below 50 allows for the coarseness of the ticks.
    EXPECT_GE(elapsed, 45u);
    EXPECT_LT(elapsed, long_wait_ms);
}

TEST(Clock, SleepLastsAtLeastItsTime) {
    const auto start = steady_clock::now();
    ::Sleep(30);
    EXPECT_GE(steady_clock::now() - start, milliseconds(29));
    ::Sleep(0);  // yields and returns
}

TEST(Clock, DeadlinesCountDownAndInfiniteNeverPasses) {
    using platform::kernel::Deadline;
    const Deadline never = Deadline::after(INFINITE);
    EXPECT_TRUE(never.is_infinite());
    EXPECT_FALSE(never.has_passed());
    EXPECT_EQ(never.remaining_ms(), INFINITE);
    const Deadline soon = Deadline::after(1000);
    EXPECT_LE(soon.remaining_ms(), 1000u);
    // Half a second of slack covers a delay between creating the deadline and reading it.
    EXPECT_GT(soon.remaining_ms(), 500u);
    EXPECT_TRUE(Deadline::after(0).has_passed());
    // A passed deadline reports zero; an unsigned difference below zero would look like a very
    // long wait.
    EXPECT_EQ(Deadline::after(0).remaining_ms(), 0u);
}

// In a child process, with the clock 50 times faster: a 2-second Sleep and a 2-second wait
// take a fraction of a second of real time, and the tick count sees the full 2 seconds each.
TEST(ClockDeathTest, TimeScaleSpeedsUpSleepsTimeoutsAndTicks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Sleep and wait add up to 4000 ms of scaled time, about 80 ms of real time at 50, well under
    // the 1500 ms limit.
    EXPECT_EXIT(
        {
            ::setenv("TANDRO_TIME_SCALE", "50", 1);
            const auto start = steady_clock::now();
            const DWORD ticks = ::GetTickCount();
            ::Sleep(2000);
            HANDLE e = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
            const DWORD waited = ::WaitForSingleObject(e, 2000);
            const DWORD elapsed = ::GetTickCount() - ticks;
            const auto real = steady_clock::now() - start;
            std::fprintf(stderr, "elapsed=%u real_ms=%lld\n", elapsed,
                         static_cast<long long>(
                             std::chrono::duration_cast<milliseconds>(real).count()));
            std::exit(waited == WAIT_TIMEOUT && elapsed >= 4000 && real < milliseconds(1500) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "elapsed=");
}

TEST(ClockDeathTest, BadTimeScaleIsIgnoredWithANotice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A scale that is not a number must leave the clock at real speed, so the 100 ms sleep may not
    // come out shorter. The notice is matched in the child's stderr.
    EXPECT_EXIT(
        {
            ::setenv("TANDRO_TIME_SCALE", "quick", 1);
            const auto start = steady_clock::now();
            ::Sleep(100);
            std::exit(steady_clock::now() - start >= milliseconds(99) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ignoring TANDRO_TIME_SCALE=\"quick\"");
}
