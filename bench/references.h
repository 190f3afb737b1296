// The bare mechanisms the benchmarks set the layer beside.
#pragma once

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

#include <benchmark/benchmark.h>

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

} // namespace bench
