#include "kernel/stop_requests.h"

#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

namespace platform::kernel {

namespace {

int interrupt_signal() { return SIGRTMIN + 3; }

void futex_wait(std::atomic<std::uint32_t>& word, std::uint32_t expected,
                const timespec* timeout = nullptr) {
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected,
              timeout, nullptr, 0);
}

void futex_wake(std::atomic<std::uint32_t>& word) {
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX,
              nullptr, nullptr, 0);
}

// Runs on the interrupted thread. Inside the layer it only acknowledges: the thread stops at
// its next safe point. In program code it stops here, with only async-signal-safe calls.
void on_interrupt(int) {
    Thread* self = current_thread_if_any();
    if (!self) return;
    const bool in_layer = inside_layer();
    self->interrupt_seen.store(true);
    if (in_layer) return;
    while (self->stop_requested()) {
        if (self->terminated.load()) freeze_calling_thread();
        futex_wait(self->stop_word, 1);
    }
}

void install_handler() {
    struct sigaction action {};
    action.sa_handler = &on_interrupt;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(interrupt_signal(), &action, nullptr);
}

} // namespace

void freeze_calling_thread() {
    if (Thread* self = current_thread_if_any()) {
        self->frozen_word.store(1);
        futex_wake(self->frozen_word);
    }
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, nullptr);
    for (;;) sigsuspend(&all);
}

void honour_stop_requests() {
    Thread* self = current_thread_if_any();
    if (!self || !self->stop_requested()) return;
    if (self->terminated.load()) freeze_calling_thread();
    {
        // Leaving this lock's scope comes back here, and finds the request settled.
        WaitLock lock;
        while (self->stop_requested() && !self->terminated.load())
            self->sleep_until(lock.lock(), Deadline::never());
    }
    if (self->terminated.load()) freeze_calling_thread();
}

void set_stop_request(Thread& thread, bool stop) {
    thread.stop_word.store(stop ? 1 : 0);
    // A thread held in the handler re-checks: resumed, or terminated while suspended.
    futex_wake(thread.stop_word);
    thread.wake();
}

void interrupt(Thread& target) {
    static const bool installed = (install_handler(), true);
    (void)installed;
    target.interrupt_seen.store(false);
    if (pthread_kill(target.native(), interrupt_signal()) != 0) return;
    // A thread that blocks the signal, or one that a sanitizer lets handle it only at its next
    // library call, is not waited for long: it stops at its next safe point instead.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    auto pause = std::chrono::microseconds(20);
    while (!target.interrupt_seen.load() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
}

void await_frozen(Thread& target) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (target.frozen_word.load() == 0) {
        const auto left = give_up - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        futex_wait(target.frozen_word, 0, &timeout);
    }
}

} // namespace platform::kernel
