// A call running on a thread of its own (a modal loop, a worker showing a message box) while
// the test thread drives the input and looks at the screen.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>

#include <platform/win32/types.h>

namespace platform::testing {

inline constexpr std::chrono::milliseconds default_timeout{5000};

class BackgroundCall {
public:
    // Starts the call; returns once its thread exists, so thread_id() names it.
    explicit BackgroundCall(std::function<void()> call);
    // A call still running gets the default timeout, then is ended as wait() ends it; the
    // thread's end is always waited for.
    ~BackgroundCall();
    BackgroundCall(const BackgroundCall&) = delete;
    BackgroundCall& operator=(const BackgroundCall&) = delete;

    DWORD thread_id() const { return thread_id_; }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Waits for the call to return, running the calling thread's messages meanwhile (the
    // call may send to the caller's windows). On a timeout the call's modal loops are ended
    // (Escape, WM_CANCELMODE, WM_CLOSE to its thread's windows) and false is returned. An
    // exception the call threw is thrown here. Later calls only report done().
    bool wait(std::chrono::milliseconds timeout = default_timeout);

private:
    static DWORD run(LPVOID self);

    std::function<void()> call_;
    std::atomic<bool> done_{false};
    std::exception_ptr error_;
    DWORD thread_id_ = 0;
    HANDLE thread_ = nullptr;
};

} // namespace platform::testing
