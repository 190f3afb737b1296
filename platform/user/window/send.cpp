/*
 * Carries messages to window procedures. On the owning thread the procedure is called directly;
 * from another thread the message travels as a SentMessage to the receiver's queue,
 * run_sent_message carries it out, and the sender waits for the result. Posting only queues the
 * message and returns.
 */
#include "user/window/send.h"

#include "kernel/fail.h"
#include "user/queue/thread_queues.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

// How deep the calling thread is in messages other threads sent it (InSendMessage).
[[gnu::tls_model("initial-exec")]] thread_local int serving_sent = 0;

} // namespace

LRESULT send_and_wait(MessageQueue& receiver, SentMessage& sent) {
    MessageQueue& self = current_queue();
    // The shared reference keeps the sender's queue alive for as long as the message refers to it.
    sent.sender = self.shared_from_this();
    if (!receiver.receive_sent(sent)) return 0;
    // `sent` lives in the caller's frame, so this must not return while the receiver can still use
    // it.
    self.await_reply(sent);
    return sent.result;
}

LRESULT send_to(const Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!window.queue) return 0;
    if (window.thread_id == GetCurrentThreadId())
        return call_procedure(window, message, wparam, lparam);
    SentMessage sent;
    sent.window = window.handle;
    sent.message = message;
    sent.wparam = wparam;
    sent.lparam = lparam;
    return send_and_wait(*window.queue, sent);
}

LRESULT run_sent_message(const SentMessage& sent) {
    // A count and not a flag, because a procedure that waits on a send of its own can be given
    // another sent message meanwhile. InSendMessage turns false only when the outermost one is
    // done.
    ++serving_sent;
    // Stays 0 if the message carries no task and its window is no longer found on this thread.
    LRESULT result = 0;
    if (sent.task)
        result = sent.task(sent.task_data);
    else if (const Window* window = own_window(sent.window))
        result = call_procedure(*window, sent.message, sent.wparam, sent.lparam);
    --serving_sent;
    return result;
}

} // namespace platform::user

namespace user = platform::user;

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (const user::Window* own = user::own_window(handle))
        return user::call_procedure(*own, message, wparam, lparam);
    const auto window = user::window_of(handle);
    if (!window) return platform::fail<LRESULT>(ERROR_INVALID_WINDOW_HANDLE);
    return user::send_to(*window, message, wparam, lparam);
}

LRESULT SendMessageW(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessageA(handle, message, wparam, lparam);
}

BOOL PostMessageA(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    // Without a window the message goes to the calling thread's own queue.
    if (!handle) return user::current_queue().post(nullptr, message, wparam, lparam);
    // Keeps a window found through the shared lookup alive while its queue and `gone` are used
    // below.
    std::shared_ptr<user::Window> held;
    const user::Window* window = user::own_window(handle);
    if (!window) {
        held = user::window_of(handle);
        window = held.get();
    }
    if (!window) return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    if (!window->queue) return platform::fail(ERROR_ACCESS_DENIED);
    if (!window->queue->post(handle, message, wparam, lparam, &window->gone))
        return platform::fail(ERROR_INVALID_WINDOW_HANDLE);
    return TRUE;
}

BOOL PostMessageW(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    return PostMessageA(handle, message, wparam, lparam);
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND handle, UINT message, WPARAM wparam,
                        LPARAM lparam) {
    return procedure ? procedure(handle, message, wparam, lparam) : 0;
}

BOOL InSendMessage() { return user::serving_sent > 0; }
