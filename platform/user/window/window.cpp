/*
 * Starts a window off with its class's procedure and with window_extra zeroed extra bytes, both
 * its own to change later.
 */
#include "user/window/window.h"

namespace platform::user {

Window::Window(std::shared_ptr<WindowClass> cls, DWORD thread, std::shared_ptr<MessageQueue> q)
    : window_class(std::move(cls)), thread_id(thread), queue(std::move(q)) {
    procedure.store(window_class->procedure, std::memory_order_relaxed);
    extra.assign(static_cast<std::size_t>(window_class->window_extra), 0);
}

Window::~Window() = default;

} // namespace platform::user
