// Process exit: the layer's state outlives exit-time destruction, and threads that still run
// or are frozen at exit do no harm. Each case runs in a child process.
#include <cstdio>
#include <cstdlib>

#include "kernel_support.h"

using namespace kernel_test;

namespace {

HANDLE exit_time_event = nullptr;

// Runs after main's statics are gone: every kind of kernel call must still work.
void use_the_kernel_at_exit() {
    DWORD slot = ::TlsAlloc();
    ::TlsSetValue(slot, &slot);
    const bool tls_ok = ::TlsGetValue(slot) == &slot && ::TlsFree(slot);
    ::SetEvent(exit_time_event);
    const bool event_ok = ::WaitForSingleObject(exit_time_event, 0) == WAIT_OBJECT_0;
    HANDLE m = ::CreateMutexA(nullptr, TRUE, nullptr);
    const bool mutex_ok = ::ReleaseMutex(m) && ::CloseHandle(m);
    HANDLE t = ::CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 5; }, nullptr, 0, nullptr);
    DWORD code = 0;
    const bool thread_ok = ::WaitForSingleObject(t, long_wait_ms) == WAIT_OBJECT_0 &&
                           ::GetExitCodeThread(t, &code) && code == 5;
    std::fprintf(stderr, "at exit: tls=%d event=%d mutex=%d thread=%d\n", tls_ok, event_ok,
                 mutex_ok, thread_ok);
    std::fflush(stderr);
    if (!(tls_ok && event_ok && mutex_ok && thread_ok)) std::_Exit(3);
}

// A static object whose destructor uses the kernel, registered before the atexit entry.
struct ExitTimeUser {
    ~ExitTimeUser() {
        HANDLE e = ::CreateEventA(nullptr, FALSE, TRUE, nullptr);
        if (::WaitForSingleObject(e, 0) != WAIT_OBJECT_0) std::_Exit(4);
        ::CloseHandle(e);
    }
};

} // namespace

TEST(ProcessExitDeathTest, KernelCallsWorkInExitTimeCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static ExitTimeUser user;
            exit_time_event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
            std::atexit(use_the_kernel_at_exit);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "at exit: tls=1 event=1 mutex=1 thread=1");
}

namespace {

struct Held {
    HANDLE owned;
    HANDLE mutex;
};

DWORD hold_and_sleep(LPVOID p) {
    auto* held = static_cast<Held*>(p);
    ::WaitForSingleObject(held->mutex, INFINITE);
    ::SetEvent(held->owned);
    for (;;) ::Sleep(1);
}

DWORD sleep_forever(LPVOID) {
    for (;;) ::Sleep(1);
}

DWORD wait_forever(LPVOID) { return ::WaitForSingleObject(::GetCurrentProcess(), INFINITE); }

// Leaves a frozen thread that owned a mutex, one that sleeps and one that waits, then exits.
[[noreturn]] void exit_among_threads() {
    static Held held{::CreateEventA(nullptr, TRUE, FALSE, nullptr),
                     ::CreateMutexA(nullptr, FALSE, nullptr)};
    HANDLE frozen = ::CreateThread(nullptr, 0, &hold_and_sleep, &held, 0, nullptr);
    ::WaitForSingleObject(held.owned, long_wait_ms);
    ::TerminateThread(frozen, 1);
    ::CreateThread(nullptr, 0, &sleep_forever, nullptr, 0, nullptr);
    ::CreateThread(nullptr, 0, &wait_forever, nullptr, 0, nullptr);
    const bool abandoned = ::WaitForSingleObject(held.mutex, long_wait_ms) == WAIT_ABANDONED;
    std::fprintf(stderr, "abandoned=%d\n", abandoned);
    std::exit(abandoned ? 0 : 1);
}

} // namespace

TEST(ProcessExitDeathTest, RunningAndFrozenThreadsDoNotDisturbExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exit_among_threads(), ::testing::ExitedWithCode(0), "abandoned=1");
}
