// The bare mechanisms the benchmarks set the layer beside.
#pragma once

#include <poll.h>
#include <pthread.h>
#include <linux/futex.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include <benchmark/benchmark.h>

#include "cpu_time.h"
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

// One wake-up each way between two threads over two eventfds. With `answer_after`, the partner
// answers that much later, and each iteration's manual time is the waiting thread's CPU time.
inline void eventfd_ping_pong(benchmark::State& state, bool with_poll,
                              std::chrono::microseconds answer_after = {}) {
    const int ping = ::eventfd(0, 0);
    const int pong = ::eventfd(0, 0);
    constexpr std::uint64_t one = 1, stop = 2;
    std::thread partner([ping, pong, with_poll, answer_after, one] {
        while (take(ping, with_poll) == one) {
            if (answer_after.count()) std::this_thread::sleep_for(answer_after);
            (void)!::write(pong, &one, sizeof one);
        }
    });
    for (auto _ : state) {
        (void)!::write(ping, &one, sizeof one);
        const double before = answer_after.count() ? thread_cpu_seconds() : 0;
        take(pong, with_poll);
        if (answer_after.count()) state.SetIterationTime(thread_cpu_seconds() - before);
    }
    (void)!::write(ping, &stop, sizeof stop);
    partner.join();
    ::close(ping);
    ::close(pong);
}

// A number one thread sets and another awaits, as the layer's waits await an object: the
// layer's spin budget first, then a futex. The setter calls the kernel only when a sleeper has
// said that it sleeps. (std::atomic's own wait, in GCC 12, once lost a wake-up here and left
// both threads of a ping-pong asleep.)
class SpinFutex {
public:
    void store(int value) {
        value_.store(value, std::memory_order_seq_cst);
        if (sleepers_.load(std::memory_order_seq_cst) != 0) futex(FUTEX_WAKE_PRIVATE, INT_MAX);
    }

    // Returns the value once it differs from `seen`.
    int await_change(int seen) {
        int value = seen;
        for (int i = 0; i < platform::kernel::spin_iterations &&
                        (value = value_.load(std::memory_order_acquire)) == seen;
             ++i)
            platform::kernel::cpu_relax();
        if (value != seen) return value;
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        while ((value = value_.load(std::memory_order_seq_cst)) == seen) futex(FUTEX_WAIT_PRIVATE, seen);
        sleepers_.fetch_sub(1, std::memory_order_relaxed);
        return value;
    }

private:
    void futex(int op, int value) {
        ::syscall(SYS_futex, reinterpret_cast<int*>(&value_), op, value, nullptr, nullptr, 0);
    }

    // One line for both, as the layer keeps an object's state and its waiters' mark in one
    // word: the setter's look for sleepers costs no second miss.
    alignas(128) std::atomic<int> value_{0};
    std::atomic<int> sleepers_{0};
};

// One wake-up each way between two threads over two such numbers.
inline void spinning_ping_pong(benchmark::State& state) {
    SpinFutex ping, pong;
    constexpr int stop = -1;
    std::thread partner([&] {
        for (int seen = 0; (seen = ping.await_change(seen)) != stop;) pong.store(seen);
    });
    for (int n = 1; auto _ : state) {
        ping.store(n);
        pong.await_change(n - 1);
        ++n;
    }
    ping.store(stop);
    partner.join();
}

} // namespace bench
