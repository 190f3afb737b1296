// One wake-up each way between two threads over the layer's auto-reset events: a partner thread
// waits for `ping` and answers with `pong`, which the benchmark's thread awaits with `wait`. With
// `answer_after`, the partner answers that much later, and each iteration's manual time is the
// waiting thread's CPU time.
#pragma once

#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>
#include <platform/win32.h>

#include "cpu_time.h"

namespace bench {

template <class Wait>
void events_ping_pong(benchmark::State& state, Wait wait, std::chrono::microseconds answer_after = {}) {
    HANDLE ping = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE pong = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The handles by value: a read of this thread's stack would share its lines.
    std::thread partner([ping, pong, stop, answer_after] {
        HANDLE both[] = {stop, ping};
        while (::WaitForMultipleObjects(2, both, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            if (answer_after.count()) std::this_thread::sleep_for(answer_after);
            ::SetEvent(pong);
        }
    });
    for (auto _ : state) {
        ::SetEvent(ping);
        const double before = answer_after.count() ? thread_cpu_seconds() : 0;
        wait(pong);
        if (answer_after.count()) state.SetIterationTime(thread_cpu_seconds() - before);
    }
    ::SetEvent(stop);
    partner.join();
    for (HANDLE h : {ping, pong, stop}) ::CloseHandle(h);
}

} // namespace bench
