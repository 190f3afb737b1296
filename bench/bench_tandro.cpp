// tandro's launch and wait against the bare mechanisms they are built from.

#include <future>

#include <benchmark/benchmark.h>
#include <platform/win32/messages.h>
#include <tandro/tandro.hpp>

#include "event_ping_pong.h"
#include "references.h"

namespace {

void nothing() {}

// Launch until the worker has reported its start, then join it.
void Launch_tandro(benchmark::State& state) {
    for (auto _ : state) {
        tandro::worker_entry entry = tandro::launch(&nothing);
        ::WaitForSingleObject(entry.thread.get(), INFINITE);
    }
}

void Launch_async(benchmark::State& state) {
    for (auto _ : state) std::async(std::launch::async, &nothing).get();
}

void Launch_pthread(benchmark::State& state) { bench::pthread_start_handshake(state); }

// One wake-up each way, this thread waiting with the message-loop wait.
void Wake_wait_with_message_loop(benchmark::State& state) {
    MSG msg{};
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    bench::events_ping_pong(state, [](HANDLE pong) { tandro::wait_with_message_loop(pong, INFINITE); });
}

void Wake_eventfd_poll(benchmark::State& state) { bench::eventfd_ping_pong(state, true); }

} // namespace

BENCHMARK(Launch_tandro)->UseRealTime();
BENCHMARK(Launch_async)->UseRealTime();
BENCHMARK(Launch_pthread)->UseRealTime();
BENCHMARK(Wake_wait_with_message_loop)->UseRealTime();
BENCHMARK(Wake_eventfd_poll)->UseRealTime();

BENCHMARK_MAIN();
