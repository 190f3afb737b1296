// What the class library keeps per thread: the window objects of the thread's handle maps and
// the message being handled.
#pragma once

#include <memory>
#include <unordered_map>

#include <platform/win32/messages.h>

class CWnd;

namespace platform::afx {

struct ThreadState {
    ThreadState() = default;
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
    ~ThreadState();

    // Objects that own their window, attached by Attach, SubclassWindow or creation.
    std::unordered_map<HWND, CWnd*> permanent;
    // Wrappers FromHandle made for windows without a permanent object; they never own the
    // window and live until the thread's next idle time.
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
    // The message the innermost window procedure of the class library is handling, and how
    // many of those calls are in progress on the thread.
    MSG current{};
    int depth = 0;
    // The object whose window the thread is creating, until the window is attached to it.
    CWnd* creating = nullptr;

    // Frees the temporary wrappers unless a handler is running: it may still hold some.
    void free_temporaries();
};

// The calling thread's state, made on first use and freed when the thread ends.
ThreadState& thread_state();

} // namespace platform::afx
