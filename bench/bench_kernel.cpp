// The kernel's thread start and event wake-ups against the bare Linux mechanisms.
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include <benchmark/benchmark.h>
#include <platform/afx.h>

#include "event_ping_pong.h"
#include "references.h"

namespace {

DWORD report_started(LPVOID started) {
    ::SetEvent(static_cast<HANDLE>(started));
    return 0;
}

UINT report_started_afx(LPVOID started) { return report_started(started); }

// Create suspended, resume, wait until the thread reports its start, wait for its end.
void Launch_CreateThread(benchmark::State& state) {
    HANDLE started = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    for (auto _ : state) {
        HANDLE thread = ::CreateThread(nullptr, 0, &report_started, started, CREATE_SUSPENDED, nullptr);
        ::ResumeThread(thread);
        ::WaitForSingleObject(started, INFINITE);
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
    }
    ::CloseHandle(started);
}

// The same through AfxBeginThread, keeping a duplicate of the handle the object closes.
void Launch_AfxBeginThread(benchmark::State& state) {
    HANDLE started = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    for (auto _ : state) {
        CWinThread* worker = ::AfxBeginThread(&report_started_afx, started, THREAD_PRIORITY_NORMAL,
                                              0, CREATE_SUSPENDED);
        HANDLE own = nullptr;
        ::DuplicateHandle(::GetCurrentProcess(), worker->m_hThread, ::GetCurrentProcess(), &own, 0,
                          FALSE, DUPLICATE_SAME_ACCESS);
        worker->ResumeThread();
        ::WaitForSingleObject(started, INFINITE);
        ::WaitForSingleObject(own, INFINITE);
        ::CloseHandle(own);
    }
    ::CloseHandle(started);
}

void Launch_pthread(benchmark::State& state) { bench::pthread_start_handshake(state); }

// One wake-up each way between two threads over auto-reset events.
void PingPong_events(benchmark::State& state) {
    bench::events_ping_pong(state, [](HANDLE pong) { ::WaitForSingleObject(pong, INFINITE); });
}

// The same over two eventfds with blocking reads.
void PingPong_eventfd(benchmark::State& state) { bench::eventfd_ping_pong(state, false); }

// Uncontended: set an auto-reset event and consume it with a zero-timeout wait.
void Signal_event_uncontended(benchmark::State& state) {
    HANDLE e = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    for (auto _ : state) {
        ::SetEvent(e);
        benchmark::DoNotOptimize(::WaitForSingleObject(e, 0));
    }
    ::CloseHandle(e);
}

void Signal_eventfd_uncontended(benchmark::State& state) {
    int fd = ::eventfd(0, EFD_NONBLOCK);
    const std::uint64_t one = 1;
    for (auto _ : state) {
        (void)!::write(fd, &one, sizeof one);
        std::uint64_t value;
        benchmark::DoNotOptimize(::read(fd, &value, sizeof value));
    }
    ::close(fd);
}

} // namespace

BENCHMARK(Launch_CreateThread)->UseRealTime();
BENCHMARK(Launch_AfxBeginThread)->UseRealTime();
BENCHMARK(Launch_pthread)->UseRealTime();
BENCHMARK(PingPong_events)->UseRealTime();
BENCHMARK(PingPong_eventfd)->UseRealTime();
BENCHMARK(Signal_event_uncontended);
BENCHMARK(Signal_eventfd_uncontended);

BENCHMARK_MAIN();
