#include "backend/sdl/close_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform::backend {

namespace {

std::atomic<int> signal_fd{-1};

extern "C" void on_close_signal(int) {
    const int saved = errno;
    const std::uint64_t one = 1;
    const int fd = signal_fd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        // A full counter still wakes the watcher, so a failed write loses nothing.
        const ssize_t written = write(fd, &one, sizeof one);
        (void)written;
    }
    errno = saved;
}

bool install(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return false;
    struct sigaction action {};
    action.sa_handler = on_close_signal;
    sigemptyset(&action.sa_mask);
    // The handler goes back to the default once it has run: the second signal ends the
    // process even if the program never closes.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    return sigaction(signal, &action, nullptr) == 0;
}

void watch(int fd, void (*on_signal)()) {
    pthread_setname_np(pthread_self(), "tandro-signals");
    for (;;) {
        std::uint64_t count = 0;
        const ssize_t got = read(fd, &count, sizeof count);
        if (got == sizeof count)
            on_signal();
        else if (got < 0 && errno != EINTR)
            return;
    }
}

} // namespace

bool watch_close_signals(void (*on_signal)()) {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [&] {
        const int fd = eventfd(0, EFD_CLOEXEC);
        if (fd < 0) return;
        signal_fd.store(fd);
        std::thread(watch, fd, on_signal).detach();
        const bool interrupt = install(SIGINT);
        const bool terminate = install(SIGTERM);
        installed = interrupt || terminate;
    });
    return installed;
}

} // namespace platform::backend
