// A worker that reports its start after the launcher stopped waiting still runs in order.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <tandro/tandro.hpp>

#include "worker_probe.h"

namespace {

int returns_345() { return 345; }

// A worker scheduled at once may report its start before the launcher begins to wait, and
// then the wait succeeds whatever its timeout: launch until one wait has timed out (usually
// the first), each worker through its completion first, and report that one.
[[noreturn]] void start_with_a_clock_too_fast_to_wait() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        WorkerProbe probe;
        tandro::worker_entry entry;
        const bool started = entry.start(boost::function0<int>(&returns_345), tandro::no_throw_exception<int>(),
                                         tandro::on_completion(&WorkerProbe::complete, &probe, 777));
        // Waits in real time: the sped-up clock would end any platform wait at once.
        for (int i = 0; i < 1000 && probe.calls.load() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (started && probe.calls.load() != 0) continue;
        std::fprintf(stderr, "started=%d thread=%d id=%d calls=%d result=%d\n", started ? 1 : 0,
                     entry.thread ? 1 : 0, entry.thread_id != 0 ? 1 : 0, probe.calls.load(),
                     probe.result);
        std::exit(0);
    }
    std::fprintf(stderr, "every worker reported its start before the wait began\n");
    std::exit(0);
}

TEST(StartTimeout, EntryIsCompleteAndTheWorkerRunsNormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ten seconds of the sped-up clock pass in a tenth of a microsecond.
    ::setenv("TANDRO_TIME_SCALE", "100000000", 1);
    EXPECT_EXIT(start_with_a_clock_too_fast_to_wait(), ::testing::ExitedWithCode(0),
                "started=0 thread=1 id=1 calls=1 result=345");
    ::unsetenv("TANDRO_TIME_SCALE");
}

} // namespace
