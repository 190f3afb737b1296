/*
 * Holds a thread's timers in an unsorted vector and compares their due ticks with a time the
 * caller passes in. announce_due marks each newly due timer once, first_due picks one for a
 * message, and restart starts its next period and clears the mark. Pointers to timers stay valid
 * only until the vector changes.
 */
#include "user/queue/timer_list.h"

#include <algorithm>

namespace platform::user {

TimerList::Timer* TimerList::find(HWND window, UINT_PTR id) {
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    return it == timers_.end() ? nullptr : &*it;
}

UINT_PTR TimerList::set(HWND window, UINT_PTR id, DWORD period, TIMERPROC procedure, DWORD now) {
    // A thread timer with id 0 skips the search, so it always becomes a new timer instead of
    // restarting an old one.
    if (Timer* timer = (window || id) ? find(window, id) : nullptr) {
        timer->period = period;
        timer->procedure = procedure;
        restart(*timer, now);
        return id;
    }
    if (!window) {
        // Passes over ids still in use and over 0, which the counter reaches if it wraps and which
        // SetTimer returns for failure.
        while (find(nullptr, next_thread_timer_id_) || next_thread_timer_id_ == 0)
            ++next_thread_timer_id_;
        id = next_thread_timer_id_++;
    }
    timers_.push_back(Timer{window, id, period, now + period, procedure, false});
    return id;
}

bool TimerList::kill(HWND window, UINT_PTR id) {
    const auto before = timers_.size();
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
    return timers_.size() != before;
}

void TimerList::kill_all_of(HWND window) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
}

bool TimerList::announce_due(DWORD now) {
    bool any = false;
    for (Timer& timer : timers_) {
        // A marked timer is skipped until restart, so one due time is reported once even if its
        // message is taken much later.
        if (timer.announced || !tick_reached(now, timer.due)) continue;
        timer.announced = true;
        any = true;
    }
    return any;
}

bool TimerList::any_due(DWORD now) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return tick_reached(now, t.due); });
}

std::optional<DWORD> TimerList::until_next(DWORD now) const {
    std::optional<DWORD> next;
    for (const Timer& timer : timers_) {
        if (tick_reached(now, timer.due)) continue;
        // Unsigned subtraction stays right across the clock's wrap: due 5 at now 0xFFFFFFFB leaves
        // 10 ms.
        const DWORD left = timer.due - now;
        if (!next || left < *next) next = left;
    }
    return next;
}

TimerList::Timer* TimerList::first_due(const MessageFilter& filter, DWORD now) {
    if (!filter.takes_number(WM_TIMER)) return nullptr;
    for (Timer& timer : timers_)
        if (tick_reached(now, timer.due) && filter.takes_window(timer.window)) return &timer;
    return nullptr;
}

void TimerList::restart(Timer& timer, DWORD now) {
    // Counts from now and not from the old due time: with period 100 and due 1000, a restart at
    // 1350 gives 1450, not 1100.
    timer.due = now + timer.period;
    timer.announced = false;
}

bool TimerList::has(HWND window, UINT_PTR id, TIMERPROC procedure) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.window == window && t.id == id && t.procedure == procedure;
    });
}

} // namespace platform::user
