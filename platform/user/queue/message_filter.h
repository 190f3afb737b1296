// Which messages a GetMessage or PeekMessage call takes: those of one window and its
// descendants, thread messages only, or everything; and a range of message numbers.
#pragma once

#include <algorithm>
#include <vector>

#include <platform/win32/messages.h>

namespace platform::user {

struct MessageFilter {
    // Null takes the messages of every window of the thread and its thread messages;
    // thread_messages_only takes only messages posted with no window.
    HWND window = nullptr;
    // With a window: it and its descendants, gathered before the queue is locked.
    std::vector<HWND> family;
    UINT first = 0;
    UINT last = 0;

    static inline const HWND thread_messages_only = reinterpret_cast<HWND>(-1);

    // 0..0 means every number; otherwise first..last inclusive (empty when first > last).
    bool takes_number(UINT message) const {
        return (first == 0 && last == 0) || (first <= message && message <= last);
    }
    bool takes_window(HWND target) const {
        if (!window) return true;
        if (window == thread_messages_only) return target == nullptr;
        return std::find(family.begin(), family.end(), target) != family.end();
    }
    bool takes(HWND target, UINT message) const {
        return takes_number(message) && takes_window(target);
    }
};

} // namespace platform::user
