/*
 * Runs a function on a second thread while the calling thread keeps handling its messages. The new
 * thread stores any exception and then sets done_. The wait method, or the destructor if nobody
 * waited, watches that flag, ends the thread's modal loops when time runs out, and closes the
 * handle only after the thread itself has ended.
 */
#include <platform/testing/background_call.h>

#include <stdexcept>
#include <utility>

#include <platform/win32/kernel.h>
#include <platform/win32/messages.h>

#include "backend/testing/modal_rescue.h"
#include "backend/testing/pump.h"

namespace platform::testing {

namespace {

// The thread's end, not just the call's: a thread's windows are destroyed as it ends, which
// may send to the caller's windows, so the caller keeps running its messages.
void wait_for_end(HANDLE thread) {
    // With one handle, WAIT_OBJECT_0 + 1 means that messages have arrived, and WAIT_OBJECT_0 that
    // the thread has ended, which leaves the loop.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        detail::pump();
}

} // namespace

BackgroundCall::BackgroundCall(std::function<void()> call) : call_(std::move(call)) {
    thread_ = CreateThread(nullptr, 0, &BackgroundCall::run, this, 0, &thread_id_);
    if (!thread_) throw std::runtime_error("platform::testing: cannot start a thread");
}

BackgroundCall::~BackgroundCall() {
    if (!thread_) return;
    if (!detail::wait_until([this] { return done(); }, default_timeout))
        detail::end_modal_loops(thread_id_, done_);
    wait_for_end(thread_);
    CloseHandle(thread_);
}

DWORD BackgroundCall::run(LPVOID self) {
    auto& call = *static_cast<BackgroundCall*>(self);
    try {
        call.call_();
    } catch (...) {
        call.error_ = std::current_exception();
    }
    call.done_.store(true, std::memory_order_release);
    return 0;
}

bool BackgroundCall::wait(std::chrono::milliseconds timeout) {
    if (!thread_) return done();
    const bool returned = detail::wait_until([this] { return done(); }, timeout);
    if (!returned) detail::end_modal_loops(thread_id_, done_);
    wait_for_end(thread_);
    CloseHandle(thread_);
    // The null handle tells the destructor and a second wait that the thread is finished. It is
    // set before the rethrow, so an exception leaves no handle to close.
    thread_ = nullptr;
    if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
    return returned;
}

} // namespace platform::testing
