// Pausing inside a short spin-wait.
#pragma once

#include <chrono>

namespace platform::kernel {

// The most a waiting thread pauses before it goes to sleep: about 20 microseconds (more where
// a pause is slow).
inline constexpr int spin_iterations = 2000;
// Tries for a contended lock.
inline constexpr int lock_spin_iterations = 200;
// A thread whose spins keep missing spins this little; one whose wake-ups come within about
// the full spin's length (after it fell asleep) goes back to the full spin.
inline constexpr int least_spin = 16;
inline constexpr std::chrono::microseconds full_spin_length{20};

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Takes the lock's mutex, trying for a moment before sleeping on it. The wait lock is held for a
// few instructions at a time, so a contender nearly always gets it within the spin; sleeping on
// it instead costs a futex wait and wake-up on each side, many times the work it guards.
template <class Lock>
void lock_spinning(Lock& lock) {
    for (int i = 0; i < lock_spin_iterations; ++i) {
        if (lock.try_lock()) return;
        cpu_relax();
    }
    lock.lock();
}

} // namespace platform::kernel
