// tandro's launch and wait against the bare mechanisms they are built from.
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <future>
#include <thread>

#include <benchmark/benchmark.h>
#include <platform/win32/messages.h>
#include <tandro/tandro.hpp>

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

void* signal_started(void* fd) {
    const std::uint64_t one = 1;
    (void)!::write(*static_cast<int*>(fd), &one, sizeof one);
    return nullptr;
}

// pthread_create, a start handshake through an eventfd, and the join.
void Launch_pthread(benchmark::State& state) {
    int fd = ::eventfd(0, 0);
    for (auto _ : state) {
        pthread_t thread;
        ::pthread_create(&thread, nullptr, &signal_started, &fd);
        std::uint64_t value;
        (void)!::read(fd, &value, sizeof value);
        ::pthread_join(thread, nullptr);
    }
    ::close(fd);
}

// One wake-up each way: the partner waits for `ping` and answers with `pong`, which this thread
// awaits with the message-loop wait.
void Wake_wait_with_message_loop(benchmark::State& state) {
    MSG msg{};
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    HANDLE ping = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE pong = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread partner([&] {
        HANDLE both[] = {stop, ping};
        while (::WaitForMultipleObjects(2, both, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) ::SetEvent(pong);
    });
    for (auto _ : state) {
        ::SetEvent(ping);
        tandro::wait_with_message_loop(pong, INFINITE);
    }
    ::SetEvent(stop);
    partner.join();
    for (HANDLE h : {ping, pong, stop}) ::CloseHandle(h);
}

void Wake_eventfd_poll(benchmark::State& state) {
    int ping = ::eventfd(0, 0), pong = ::eventfd(0, 0);
    std::thread partner([&] {
        const std::uint64_t one = 1;
        std::uint64_t value;
        for (;;) {
            pollfd p{ping, POLLIN, 0};
            ::poll(&p, 1, -1);
            (void)!::read(ping, &value, sizeof value);
            if (value > 1) return;  // the stop request
            (void)!::write(pong, &one, sizeof one);
        }
    });
    const std::uint64_t one = 1;
    for (auto _ : state) {
        (void)!::write(ping, &one, sizeof one);
        pollfd p{pong, POLLIN, 0};
        ::poll(&p, 1, -1);
        std::uint64_t value;
        (void)!::read(pong, &value, sizeof value);
    }
    const std::uint64_t stop = 2;
    (void)!::write(ping, &stop, sizeof stop);
    partner.join();
    ::close(ping);
    ::close(pong);
}

} // namespace

BENCHMARK(Launch_tandro)->UseRealTime();
BENCHMARK(Launch_async)->UseRealTime();
BENCHMARK(Launch_pthread)->UseRealTime();
BENCHMARK(Wake_wait_with_message_loop)->UseRealTime();
BENCHMARK(Wake_eventfd_poll)->UseRealTime();

BENCHMARK_MAIN();
