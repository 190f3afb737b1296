// The registry against the system's recycling of thread ids: an ended worker's id comes back for
// a new worker, and a program that keeps launching must not grow the registry without bound.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <tandro/tandro.hpp>

namespace {

long pid_max() {
    std::ifstream file("/proc/sys/kernel/pid_max");
    long value = 0;
    file >> value;
    return value;
}

// Launches workers one after another until the system hands one of them an id an earlier one
// had, lets that one work a little and ends the process through the shutdown, which must wait
// for it.
[[noreturn]] void launch_until_an_id_comes_back(long limit) {
    tandro::lock_registry();
    std::vector<bool> seen(static_cast<std::size_t>(limit) + 1);
    for (long launches = 1; launches <= 3 * limit; ++launches) {
        auto keep_working = std::make_shared<std::atomic<bool>>(false);
        tandro::shared_handle go = tandro::make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        tandro::worker_entry entry = tandro::launch([keep_working, go] {
            ::WaitForSingleObject(go.get(), INFINITE);
            if (!*keep_working) return;
            ::Sleep(300);
            std::fprintf(stderr, "the worker with the recycled id finished\n");
        });
        if (!entry.thread || entry.thread_id > static_cast<DWORD>(limit)) std::exit(2);
        const bool reused = seen[entry.thread_id];
        seen[entry.thread_id] = true;
        *keep_working = reused;
        ::SetEvent(go.get());
        tandro::register_worker(entry);
        if (reused) {
            std::fprintf(stderr, "id %u came back after %ld launches\n",
                         static_cast<unsigned>(entry.thread_id), launches);
            std::exit(0);
        }
        ::WaitForSingleObject(entry.thread.get(), INFINITE);
    }
    std::fprintf(stderr, "no id came back\n");
    std::exit(1);
}

} // namespace

TEST(RecycledIds, ANewWorkerWithAnEndedWorkersIdIsStoppedInOrderAtExit) {
    const long limit = pid_max();
    if (limit <= 0 || limit > 4 * 32768)
        GTEST_SKIP() << "pid_max is " << limit << ": a thread id comes back only after about that "
                     << "many launches, too many for a test";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(launch_until_an_id_comes_back(limit), ::testing::ExitedWithCode(0),
                "came back after [0-9]+ launches.*the worker with the recycled id finished");
}

// The sanitizers' own bookkeeping (quarantined memory, shadow) would drown the figure.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

long resident_bytes() {
    std::ifstream file("/proc/self/statm");
    long size = 0, resident = 0;
    file >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

void launch_register_and_wait() {
    tandro::worker_entry entry = tandro::launch([] {});
    tandro::register_worker(entry);
    ::WaitForSingleObject(entry.thread.get(), 10000);
}

} // namespace

TEST(RecycledIds, TenThousandRegisteredLaunchesKeepResidentMemoryFlat) {
    for (int i = 0; i < 200; ++i) launch_register_and_wait();  // stacks, arenas, the registry's node
    const long before = resident_bytes();
    for (int i = 0; i < 10000; ++i) launch_register_and_wait();
    EXPECT_LT(resident_bytes() - before, 1L << 20);
}
#endif
