#include <platform/testing/screen.h>

#include <exception>

#include <platform/win32/kernel.h>

#include "backend/testing/modal_rescue.h"
#include "backend/testing/pump.h"

namespace platform::testing {

bool Screen::run_modal(const std::function<void()>& modal, const std::function<void()>& script,
                       std::chrono::milliseconds timeout) {
    std::atomic<bool> modal_done{false};
    bool forced = false;
    const DWORD modal_thread = GetCurrentThreadId();
    BackgroundCall driver([&] {
        std::exception_ptr failure;
        try {
            script();
        } catch (...) {
            failure = std::current_exception();
        }
        // A script that failed will not answer the modal call: end it at once.
        const auto returned = [&] { return modal_done.load(std::memory_order_acquire); };
        if (!detail::wait_until(returned, failure ? std::chrono::milliseconds(0) : timeout)) {
            forced = true;
            detail::end_modal_loops(modal_thread, modal_done);
        }
        if (failure) std::rethrow_exception(failure);
    });
    try {
        modal();
    } catch (...) {
        modal_done.store(true, std::memory_order_release);
        throw;
    }
    modal_done.store(true, std::memory_order_release);
    // The script may still be at work (and may send to this thread's windows): it ends by itself.
    driver.wait(std::chrono::hours(24));
    return !forced;
}

} // namespace platform::testing
