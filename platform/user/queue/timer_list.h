// The timers of one thread. WM_TIMER is never stored: a due timer produces it on demand, so
// however long the thread was busy, one message stands for all the periods it missed.
#pragma once

#include <optional>
#include <vector>

#include <platform/win32/messages.h>

#include "user/queue/message_filter.h"

namespace platform::user {

class TimerList {
public:
    struct Timer {
        HWND window;
        UINT_PTR id;
        DWORD period;
        DWORD due;
        TIMERPROC procedure;
        bool announced; // QS_TIMER was raised for this due time
    };

    // Adds a timer or restarts the one with the same window and id. A thread timer (no window)
    // with id 0 or an unknown id gets a fresh id. Returns the timer's id.
    UINT_PTR set(HWND window, UINT_PTR id, DWORD period, TIMERPROC procedure, DWORD now);
    bool kill(HWND window, UINT_PTR id);
    void kill_all_of(HWND window);
    void clear() { timers_.clear(); }
    bool empty() const { return timers_.empty(); }

    // Raises the announced mark of timers that came due; true if any did.
    bool announce_due(DWORD now);
    bool any_due(DWORD now) const;
    // Milliseconds until the next timer that has not come due yet, if any.
    std::optional<DWORD> until_next(DWORD now) const;

    // The first due timer the filter takes (WM_TIMER must be in its range).
    Timer* first_due(const MessageFilter& filter, DWORD now);
    void restart(Timer& timer, DWORD now);

    bool has(HWND window, UINT_PTR id, TIMERPROC procedure) const;

private:
    Timer* find(HWND window, UINT_PTR id);

    std::vector<Timer> timers_;
    UINT_PTR next_thread_timer_id_ = 1;
};

// Whether `due` has been reached at `now`, on a clock that wraps at 2^32 ms.
inline bool tick_reached(DWORD now, DWORD due) { return static_cast<int32_t>(now - due) >= 0; }

} // namespace platform::user
