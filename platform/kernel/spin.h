// Pausing inside a short spin-wait.
#pragma once

namespace platform::kernel {

// About 20 microseconds of pausing before a waiting thread goes to sleep.
inline constexpr int spin_iterations = 2000;

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace platform::kernel
