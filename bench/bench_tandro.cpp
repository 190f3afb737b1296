// tandro's launch and wait against the bare mechanisms they are built from.

#include <chrono>
#include <future>
#include <thread>

#include <benchmark/benchmark.h>
#include <platform/win32/messages.h>
#include <tandro/tandro.hpp>

#include "event_ping_pong.h"
#include "references.h"

namespace {

void nothing() {}

void give_this_thread_a_queue() {
    MSG msg{};
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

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

// One wake-up each way, this thread waiting with the message-loop wait; the references wait on
// an eventfd through poll, and spin with the layer's budget before sleeping on a futex.
void Wake_wait_with_message_loop(benchmark::State& state) {
    give_this_thread_a_queue();
    bench::events_ping_pong(state, [](HANDLE pong) { tandro::wait_with_message_loop(pong, INFINITE); });
}

void Wake_eventfd_poll(benchmark::State& state) { bench::eventfd_ping_pong(state, true); }

void Wake_spin_then_futex(benchmark::State& state) { bench::spinning_ping_pong(state); }

// The CPU time (the iteration's manual time) the waiting thread spends on an answer that comes
// 1 ms after it asked: a spin that cannot catch it must not cost more than it saves elsewhere.
void Late_wait_with_message_loop(benchmark::State& state) {
    give_this_thread_a_queue();
    bench::events_ping_pong(
        state, [](HANDLE answer) { tandro::wait_with_message_loop(answer, INFINITE); },
        std::chrono::milliseconds(1));
}

void Late_eventfd_poll(benchmark::State& state) {
    bench::eventfd_ping_pong(state, true, std::chrono::milliseconds(1));
}

} // namespace

BENCHMARK(Launch_tandro)->UseRealTime();
BENCHMARK(Launch_async)->UseRealTime();
BENCHMARK(Launch_pthread)->UseRealTime();
BENCHMARK(Wake_wait_with_message_loop)->UseRealTime();
BENCHMARK(Wake_eventfd_poll)->UseRealTime();
BENCHMARK(Wake_spin_then_futex)->UseRealTime();
BENCHMARK(Late_wait_with_message_loop)->UseManualTime()->Iterations(2000);
BENCHMARK(Late_eventfd_poll)->UseManualTime()->Iterations(2000);

BENCHMARK_MAIN();
