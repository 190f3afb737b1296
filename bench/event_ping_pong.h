// One wake-up each way between two threads over the layer's auto-reset events: a partner thread
// waits for `ping` and answers with `pong`, which the benchmark's thread awaits with `wait`.
#pragma once

#include <thread>

#include <benchmark/benchmark.h>
#include <platform/win32.h>

namespace bench {

template <class Wait>
void events_ping_pong(benchmark::State& state, Wait wait) {
    HANDLE ping = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE pong = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The handles by value: a read of this thread's stack would share its lines.
    std::thread partner([ping, pong, stop] {
        HANDLE both[] = {stop, ping};
        while (::WaitForMultipleObjects(2, both, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) ::SetEvent(pong);
    });
    for (auto _ : state) {
        ::SetEvent(ping);
        wait(pong);
    }
    ::SetEvent(stop);
    partner.join();
    for (HANDLE h : {ping, pong, stop}) ::CloseHandle(h);
}

} // namespace bench
