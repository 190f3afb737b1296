#include "kernel/thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include "kernel/mutex.h"
#include "kernel/spin.h"
#include "kernel/stop_requests.h"
#include "kernel/thread_exit.h"

namespace platform::kernel {

namespace {

// A plain pointer (no destructor): exit-time code of the main thread still finds its object.
[[gnu::tls_model("initial-exec")]] thread_local Thread* current = nullptr;

// Holds each thread's share of its own object; the destructor ends threads the layer did not
// start when they finish. It never runs for the main thread, which stays alive through exit.
void release_share(void* value) {
    auto* share = static_cast<std::shared_ptr<Thread>*>(value);
    if (!(*share)->ended()) end_current_thread(0);
    current = nullptr;
    delete share;
}

pthread_key_t share_key() {
    static const pthread_key_t key = [] {
        pthread_key_t k;
        pthread_key_create(&k, &release_share);
        return k;
    }();
    return key;
}

void bind(std::shared_ptr<Thread> thread) {
    current = thread.get();
    pthread_setspecific(share_key(), new std::shared_ptr<Thread>(std::move(thread)));
}

} // namespace

Thread::Thread(unsigned initial_suspend_count)
    : suspend_count(initial_suspend_count), spin_budget_(spin_iterations) {
    owned_mutexes.reserve(4);
}

void Thread::bind_to_calling_thread() {
    native_ = pthread_self();
    id_.store(static_cast<DWORD>(::syscall(SYS_gettid)), std::memory_order_release);
    id_.notify_all();
}

void Thread::wait_until_bound() const {
    for (int i = 0; i < spin_iterations && id() == 0; ++i) cpu_relax();
    id_.wait(0, std::memory_order_acquire);
}

void Thread::spin_caught_wake_up() {
    spin_budget_ = std::min(spin_iterations, spin_budget_ * 2 + least_spin);
}

bool Thread::sleep_until(std::unique_lock<std::mutex>& wait_lock, const Deadline& deadline) {
    woken_ = false;
    auto woken = [this] { return woken_; };
    sleeping_ = true;
    slept_at_ = std::chrono::steady_clock::now();
    bool was_woken = true;
    if (deadline.is_infinite())
        wake_.wait(wait_lock, woken);
    else
        was_woken = wake_.wait_until(wait_lock, deadline.steady_time(), woken);
    sleeping_ = false;
    return was_woken;
}

// A wake-up that came within the full spin's length would have been caught by spinning
// longer; one that came later (or never) says the spin is wasted on this thread's waits.
void Thread::learn_from_sleep(bool was_woken) {
    if (was_woken && wake_issued_at_ - slept_at_ < full_spin_length)
        spin_caught_wake_up();
    else
        spin_budget_ = std::max(least_spin, spin_budget_ / 2);
}

void Thread::wake() {
    if (woken_) return;
    if (sleeping_) wake_issued_at_ = std::chrono::steady_clock::now();
    woken_ = true;
    wake_.notify_one();
}

bool Thread::mark_ended(DWORD code) {
    if (ended_) return false;
    ended_ = true;
    exit_code_ = code;
    // Abandoning edits the list through each mutex, so take it over first.
    std::vector<Mutex*> owned;
    owned.swap(owned_mutexes);
    for (Mutex* mutex : owned) mutex->abandon();
    wake_waiters();
    return true;
}

Thread* current_thread_if_any() { return current; }

Thread& current_thread() {
    if (!current) {
        auto thread = std::make_shared<Thread>();
        thread->bind_to_calling_thread();
        thread->started = true;
        bind(std::move(thread));
    }
    return *current;
}

std::shared_ptr<Thread> current_thread_shared() {
    current_thread();
    return *static_cast<std::shared_ptr<Thread>*>(pthread_getspecific(share_key()));
}

void adopt_current_thread(std::shared_ptr<Thread> thread) {
    thread->bind_to_calling_thread();
    bind(std::move(thread));
}

void end_current_thread(DWORD exit_code) {
    Thread& self = current_thread();
    {
        LayerScope scope;
        {
            WaitLock lock;
            if (self.ending || self.terminated.load()) return;
            self.ending = true;
        }
        run_thread_exit_hooks(self.id());
        WaitLock lock;
        if (!self.terminated.load()) self.mark_ended(exit_code);
    }
}

} // namespace platform::kernel
