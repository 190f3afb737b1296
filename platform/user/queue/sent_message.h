// A message sent to a window of another thread. It lives in the sender's frame while the
// sender waits; the receiver takes it from its queue, runs it and replies.
#pragma once

#include <memory>

#include <platform/win32/messages.h>

namespace platform::user {

class MessageQueue;

struct SentMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    // When set, runs on the receiving thread instead of the window procedure: a call that must
    // happen on the thread owning a window.
    LRESULT (*task)(void* data) = nullptr;
    void* task_data = nullptr;

    // Where the reply goes; held so that a sender frozen by TerminateThread still has a queue.
    std::shared_ptr<MessageQueue> sender;
    // Both guarded by the sender's queue lock.
    LRESULT result = 0;
    bool done = false;
};

// Runs a sent message on the receiving thread (the window procedure or the task). Windows
// that are gone by then answer 0.
LRESULT run_sent_message(const SentMessage& message);

} // namespace platform::user
