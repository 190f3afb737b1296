// The thread object: one per OS thread that uses the layer, made by CreateThread with the
// thread, or on first need for threads the layer did not start (the main thread, std::thread).
// It is signalled when the thread ends and then keeps the exit code.
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/waitable.h"

namespace platform::kernel {

class Mutex;

class Thread final : public Waitable {
public:
    // `suspend_count` is 1 for a thread created suspended; its start routine runs at 0.
    explicit Thread(unsigned suspend_count = 0);

    // Records the calling thread as the one this object stands for.
    void bind_to_calling_thread();
    // The OS thread id; 0 until the thread has bound itself.
    DWORD id() const { return id_.load(std::memory_order_acquire); }
    // Blocks until the new thread has bound itself, so its id is known.
    void wait_until_bound() const;
    pthread_t native() const { return native_; }

    bool is_signalled(const Thread&) const override { return ended_; }

    // Guarded by the wait lock.
    bool ended() const { return ended_; }
    DWORD exit_code() const { return ended_ ? exit_code_ : STILL_ACTIVE; }
    unsigned suspend_count;
    int priority = THREAD_PRIORITY_NORMAL;
    bool started = false;
    // Mutexes this thread owns, abandoned when it ends.
    std::vector<Mutex*> owned_mutexes;

    // The thread's own end has begun (its exit hooks run).
    bool ending = false;

    // Set by TerminateThread under the wait lock; final: the thread never runs program code
    // again.
    std::atomic<bool> terminated{false};
    // 1 while the thread is asked to stop (terminated, or suspended after it started); a
    // futex word, so that a thread held in the interrupt handler can sleep on it. Changed
    // through set_stop_request.
    std::atomic<std::uint32_t> stop_word{0};
    bool stop_requested() const { return stop_word.load() != 0; }
    // Set by the thread when it has seen an interrupt: from then on it runs no program code
    // until the request is withdrawn.
    std::atomic<bool> interrupt_seen{false};
    // 1 once the thread has frozen for good; a futex word, so that TerminateThread can wait
    // until the thread no longer touches what its exit hooks free.
    std::atomic<std::uint32_t> frozen_word{0};

    // How many pauses this thread spins on its objects before it registers and sleeps, learnt
    // from its own waits (only it touches the budget): a spin that keeps missing costs CPU time
    // for nothing. A wake-up caught by the spin raises it again.
    int spin_budget() const { return spin_budget_; }
    void spin_caught_wake_up();

    // Blocks the calling thread (this one) until woken or the deadline passes; false on
    // timeout. The wait lock is held on entry and on return.
    bool sleep_until(std::unique_lock<std::mutex>& wait_lock, const Deadline& deadline);
    // After a sleep that followed a spin (sleep_until's result): adjusts the spin budget.
    void learn_from_sleep(bool was_woken);
    // Wakes the thread out of sleep_until. Wait lock held.
    void wake();

    // Marks the thread ended with `code`, abandons its mutexes and wakes its waiters. Wait
    // lock held. False if it had ended already.
    bool mark_ended(DWORD code);

    // Thread-local storage values, touched only by the thread itself.
    struct TlsValue {
        void* value = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<TlsValue> tls;

private:
    std::atomic<DWORD> id_{0};
    pthread_t native_{};
    bool ended_ = false;
    DWORD exit_code_ = STILL_ACTIVE;
    std::condition_variable wake_;
    // Guarded by the wait lock.
    bool woken_ = false;
    int spin_budget_;
    // Under the wait lock: while the thread sleeps, and when it fell asleep and was woken.
    bool sleeping_ = false;
    std::chrono::steady_clock::time_point slept_at_{};
    std::chrono::steady_clock::time_point wake_issued_at_{};
};

// The calling thread's object, made on first use for threads the layer did not start.
Thread& current_thread();
std::shared_ptr<Thread> current_thread_shared();
// The calling thread's object if it has one (never makes one). Safe in a signal handler.
Thread* current_thread_if_any();

// Binds an object made by CreateThread to the calling (new) thread.
void adopt_current_thread(std::shared_ptr<Thread> thread);

// A thread's own end: the thread-exit hooks run, then its object is signalled.
void end_current_thread(DWORD exit_code);

} // namespace platform::kernel
