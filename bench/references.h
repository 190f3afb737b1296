// The bare mechanisms the benchmarks set the layer beside.
#pragma once

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include <benchmark/benchmark.h>

#include "kernel/spin.h"

namespace bench {

inline void* signal_started(void* fd) {
    const std::uint64_t one = 1;
    (void)!::write(*static_cast<int*>(fd), &one, sizeof one);
    return nullptr;
}

// pthread_create, a start handshake through an eventfd, and the join.
inline void pthread_start_handshake(benchmark::State& state) {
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

// Blocks until `fd` is readable (through poll when asked) and takes its count.
inline std::uint64_t take(int fd, bool with_poll) {
    if (with_poll) {
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, -1);
    }
    std::uint64_t value = 0;
    (void)!::read(fd, &value, sizeof value);
    return value;
}

// One wake-up each way between two threads over two eventfds.
inline void eventfd_ping_pong(benchmark::State& state, bool with_poll) {
    const int ping = ::eventfd(0, 0);
    const int pong = ::eventfd(0, 0);
    constexpr std::uint64_t one = 1, stop = 2;
    std::thread partner([&] {
        while (take(ping, with_poll) == one) (void)!::write(pong, &one, sizeof one);
    });
    for (auto _ : state) {
        (void)!::write(ping, &one, sizeof one);
        take(pong, with_poll);
    }
    (void)!::write(ping, &stop, sizeof stop);
    partner.join();
    ::close(ping);
    ::close(pong);
}

// Waits until `flag` holds `value`: the layer's spin budget first, then std::atomic::wait (a
// short spin of its own, then a futex).
inline void spin_then_wait(const std::atomic<int>& flag, int value) {
    for (int i = 0; i < platform::kernel::spin_iterations && flag.load(std::memory_order_acquire) != value; ++i)
        platform::kernel::cpu_relax();
    for (int seen; (seen = flag.load(std::memory_order_acquire)) != value;) flag.wait(seen, std::memory_order_acquire);
}

// One wake-up each way between two threads over two atomics, each waiter spinning as the
// layer's waits do before sleeping.
inline void spinning_ping_pong(benchmark::State& state) {
    std::atomic<int> ping{0}, pong{0};
    constexpr int stop = -1;
    std::thread partner([&] {
        for (int n = 1;; ++n) {
            for (int seen; (seen = ping.load(std::memory_order_acquire)) != n;) {
                if (seen == stop) return;
                for (int i = 0; i < platform::kernel::spin_iterations && ping.load(std::memory_order_acquire) == seen; ++i)
                    platform::kernel::cpu_relax();
                if (ping.load(std::memory_order_acquire) == seen) ping.wait(seen, std::memory_order_acquire);
            }
            pong.store(n, std::memory_order_release);
            pong.notify_one();
        }
    });
    int n = 0;
    for (auto _ : state) {
        ping.store(++n, std::memory_order_release);
        ping.notify_one();
        spin_then_wait(pong, n);
    }
    ping.store(stop, std::memory_order_release);
    ping.notify_one();
    partner.join();
}

inline double thread_cpu_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Answers each count of 1 written to `ask` on `answer`, 1 ms later; any other count stops it.
inline void answer_late(int ask, int answer) {
    constexpr std::uint64_t one = 1;
    while (take(ask, true) == one) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        (void)!::write(answer, &one, sizeof one);
    }
}

} // namespace bench
