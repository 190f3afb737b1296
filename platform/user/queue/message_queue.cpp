/*
 * Holds one thread's messages and puts that thread to sleep until something it waits for happens.
 * Posts, input, raw input, sent messages, paint requests and timers sit in separate containers
 * under one mutex, and next_locked picks among them in a fixed order. Arrivals set bits in
 * changed_ and, once the mutex is released, notify the signal if the owner is inside block(). Sent
 * messages are run by the owner through deliver(), even while it awaits a reply of its own, and
 * answered through the sender's queue. After close() posts and sends are refused, and senders
 * still waiting get 0.
 */
#include "user/queue/message_queue.h"

#include <algorithm>
#include <array>

#include "user/input/cursor.h"
#include "user/queue/message_clock.h"
#include "user/layer_lock.h"

namespace platform::user {

namespace {

constexpr UINT every_kind = QS_ALLINPUT | QS_ALLPOSTMESSAGE | QS_RAWINPUT;

MSG make_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD time) {
    return MSG{window, message, wparam, lparam, time, cursor_position()};
}

std::atomic<MessageQueue::RawInputCook> raw_input_cook{nullptr};

// Raw input is not cooked inside the cooking of other raw input (the procedures it calls may
// look at the queue), so it keeps its order.
[[gnu::tls_model("initial-exec")]] thread_local bool cooking = false;

} // namespace

UINT raw_input_kind(RawInput::Kind kind) {
    switch (kind) {
    case RawInput::Kind::mouse_move: return QS_MOUSEMOVE;
    case RawInput::Kind::button_down:
    case RawInput::Kind::button_up:
    case RawInput::Kind::wheel: return QS_MOUSEBUTTON;
    case RawInput::Kind::key_down:
    case RawInput::Kind::key_up: return QS_KEY;
    case RawInput::Kind::activate:
    case RawInput::Kind::move_window: break;
    }
    return QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
}

void MessageQueue::set_raw_input_cook(RawInputCook cook) { raw_input_cook.store(cook); }

// Runs without the mutex, since the hook may call procedures that look at this queue. The event
// has already left raw_, so with no hook installed it is dropped.
void MessageQueue::cook(const RawInput& raw) {
    const RawInputCook cook_input = raw_input_cook.load();
    if (!cook_input) return;
    cooking = true;
    cook_input(raw);
    cooking = false;
}

// Whatever is neither a key nor a move counts as a mouse button, so this is meaningful only for
// messages that belong in input_.
UINT input_kind(UINT message) {
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return QS_KEY;
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) return QS_MOUSEMOVE;
    return QS_MOUSEBUTTON;
}

MessageQueue::MessageQueue(DWORD thread_id) : thread_id_(thread_id) {}

bool MessageQueue::InputSignal::is_signalled(const kernel::Thread&) const {
    std::lock_guard lock(queue_.mutex_);
    // condition_ is current only while blocked_ is set; outside block() it is left over from an
    // earlier wait and must not be consulted.
    if (!queue_.blocked_.load(std::memory_order_relaxed)) return false;
    // A wait for all objects would acquire them; waking it just to look again is not allowed.
    if (queue_.recheck_ && !queue_.condition_.wait_all) return true;
    return queue_.satisfied_locked(queue_.condition_, queue_.timer_now_locked());
}

// `wake` is read under the mutex, but the caller notifies after unlocking, so the woken owner does
// not run straight into a held lock. An owner that is not blocked needs no notice: block() checks
// changed_ before it sleeps.
void MessageQueue::arrived_locked(UINT bits, bool& wake) {
    changed_ |= bits;
    wake = blocked_.load(std::memory_order_relaxed);
}

void MessageQueue::wake_owner() { signal_.notify(); }

bool MessageQueue::post(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                        const std::atomic<bool>* window_gone) {
    // Time and cursor position are those of the post, not of the later moment when the message is
    // taken.
    const MSG entry = make_message(window, message, wparam, lparam, message_time());
    bool wake = false;
    {
        LayerLock lock(mutex_);
        // The flag is read under the same mutex that forget_window takes. If it is set before
        // forget_window runs, no message for the window can slip in after the purge.
        if (closed_ || (window_gone && window_gone->load(std::memory_order_acquire)))
            return false;
        posted_.push_back(entry);
        arrived_locked(QS_POSTMESSAGE | QS_ALLPOSTMESSAGE, wake);
    }
    if (wake) wake_owner();
    return true;
}

bool MessageQueue::post_input(const MSG& message) {
    bool wake = false;
    {
        LayerLock lock(mutex_);
        if (closed_) return false;
        // Only the last entry can be replaced, so moves never jump over a click: move, move,
        // button down, move for one window leaves move, button down, move.
        const bool merges = message.message == WM_MOUSEMOVE && !input_.empty() &&
                            input_.back().message == WM_MOUSEMOVE &&
                            input_.back().hwnd == message.hwnd;
        if (merges)
            input_.back() = message;
        else
            input_.push_back(message);
        arrived_locked(input_kind(message.message), wake);
    }
    if (wake) wake_owner();
    return true;
}

bool MessageQueue::post_raw(const RawInput& input) {
    bool wake = false;
    {
        LayerLock lock(mutex_);
        if (closed_) return false;
        // Raw moves merge by kind alone; no target window is compared here.
        const bool merges = input.kind == RawInput::Kind::mouse_move && !raw_.empty() &&
                            raw_.back().kind == RawInput::Kind::mouse_move;
        if (merges)
            raw_.back() = input;
        else
            raw_.push_back(input);
        arrived_locked(raw_input_kind(input.kind), wake);
    }
    if (wake) wake_owner();
    return true;
}

// Only the pointer is queued, so the message must stay alive until reply() marks it done. On false
// it was not queued and no reply will follow.
bool MessageQueue::receive_sent(SentMessage& message) {
    bool wake = false;
    {
        LayerLock lock(mutex_);
        if (closed_) return false;
        inbox_.push_back(&message);
        arrived_locked(QS_SENDMESSAGE, wake);
    }
    if (wake) wake_owner();
    return true;
}

void MessageQueue::set_needs_paint(HWND window, bool needs, int depth) {
    bool wake = false;
    {
        LayerLock lock(mutex_);
        const auto it = std::find_if(needs_paint_.begin(), needs_paint_.end(),
                                     [window](const NeedsPaint& entry) { return entry.window == window; });
        // Nothing happens if the window is already in the wanted state, so repeated calls neither
        // add a second entry nor count as new arrivals. An existing entry also keeps the depth it
        // was first given.
        if (needs == (it != needs_paint_.end()) || closed_) return;
        if (!needs) {
            needs_paint_.erase(it);
            return;
        }
        needs_paint_.push_back({window, depth});
        arrived_locked(QS_PAINT, wake);
    }
    if (wake) wake_owner();
}

std::optional<UINT_PTR> MessageQueue::set_timer(HWND window, UINT_PTR id, DWORD period,
                                                TIMERPROC procedure,
                                                const std::atomic<bool>* window_gone) {
    bool wake = false;
    UINT_PTR result = 0;
    {
        LayerLock lock(mutex_);
        if (closed_ || (window_gone && window_gone->load(std::memory_order_acquire)))
            return std::nullopt;
        result = timers_.set(window, id, period, procedure, kernel::tick_count());
        // A blocked owner sleeps until its next timer; this one may be due sooner.
        recheck_ = true;
        wake = blocked_.load(std::memory_order_relaxed);
    }
    if (wake) wake_owner();
    return result;
}

bool MessageQueue::kill_timer(HWND window, UINT_PTR id) {
    LayerLock lock(mutex_);
    return timers_.kill(window, id);
}

bool MessageQueue::has_timer(HWND window, UINT_PTR id, TIMERPROC procedure) const {
    LayerLock lock(mutex_);
    return timers_.has(window, id, procedure);
}

// Sent messages are left in place: their senders are owed a reply, which deliver() or close()
// still gives.
void MessageQueue::forget_window(HWND window) {
    LayerLock lock(mutex_);
    const auto for_window = [window](const MSG& m) { return m.hwnd == window; };
    posted_.erase_if(for_window);
    input_.erase_if(for_window);
    std::erase_if(needs_paint_, [window](const NeedsPaint& entry) { return entry.window == window; });
    timers_.kill_all_of(window);
}

// Runs on the sender's queue, called by the receiving thread. The result is stored before `done`,
// both under the mutex that await_reply holds when it reads `done`. No bit in changed_ is set,
// because the sender's wait condition looks at `done` itself.
void MessageQueue::reply(SentMessage& message, LRESULT result) {
    bool wake = false;
    {
        LayerLock lock(mutex_);
        message.result = result;
        message.done = true; // from here on the sender may return and `message` be gone
        wake = blocked_.load(std::memory_order_relaxed);
    }
    if (wake) wake_owner();
}

// Quit is a flag and not a queue entry, so that WM_QUIT comes after posted messages and input. The
// owner is not notified, so this suits calls made on the owner's own thread.
void MessageQueue::post_quit(int exit_code) {
    LayerLock lock(mutex_);
    quit_ = true;
    quit_code_ = exit_code;
    changed_ |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
}

bool MessageQueue::take_posted_locked(Ring<MSG>& ring, MSG& out, const MessageFilter& filter,
                                      bool remove) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MSG& entry = ring[i];
        // Refused entries stay where they are and keep their order. A WM_QUIT that was posted like
        // any other message gets through whatever the filter says.
        if (!filter.takes(entry.hwnd, entry.message) && entry.message != WM_QUIT) continue;
        out = entry;
        if (remove) {
            if (i == 0)
                ring.pop_front();
            else
                ring.erase(i);
        }
        return true;
    }
    return false;
}

bool MessageQueue::takes_any_locked(const Ring<MSG>& ring, const MessageFilter& filter) const {
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (filter.takes(ring[i].hwnd, ring[i].message)) return true;
    return false;
}

// The order is sent messages, posted messages, input, raw input, quit, paint, timers. Sent
// messages and raw input are only picked here; the caller must release the mutex before handling
// them and then look again.
MessageQueue::Next MessageQueue::next_locked(MSG& out, const MessageFilter& filter, bool remove,
                                             SentMessage*& sent, RawInput& raw) {
    // Looking uses up the news of arrivals. Entries the filter refuses stay queued but no longer
    // count as new, so get() sleeps on them instead of spinning.
    changed_ = 0;
    if ((sent = take_sent_locked())) return Next::sent;
    if (take_posted_locked(posted_, out, filter, remove)) return Next::message;
    if (take_posted_locked(input_, out, filter, remove)) return Next::message;
    // Raw input is made into messages one at a time, once the earlier ones this call could
    // take are taken, so the thread's key state moves with the messages it handles.
    if (!raw_.empty() && !cooking && !takes_any_locked(input_, filter)) {
        raw = raw_.front();
        raw_.pop_front();
        return Next::raw;
    }
    const DWORD now = kernel::tick_count();
    if (quit_) {
        out = make_message(nullptr, WM_QUIT, static_cast<WPARAM>(quit_code_), 0, now);
        // The filter is not asked about the quit flag. A peek without removal leaves the flag set,
        // so WM_QUIT will be found again.
        if (remove) quit_ = false;
        return Next::message;
    }
    if (filter.takes_number(WM_PAINT)) {
        // The smallest depth wins, and the strict comparison keeps the earlier entry on a tie:
        // depths 1, 0, 0 give the second one. The entry is not removed even with `remove`, so
        // WM_PAINT keeps coming until set_needs_paint withdraws it, normally once the window has
        // been validated.
        const NeedsPaint* first = nullptr;
        for (const NeedsPaint& entry : needs_paint_)
            if (filter.takes_window(entry.window) && (!first || entry.depth < first->depth))
                first = &entry;
        if (first) {
            out = make_message(first->window, WM_PAINT, 0, 0, now);
            return Next::message;
        }
    }
    if (TimerList::Timer* timer = timers_.first_due(filter, now)) {
        out = make_message(timer->window, WM_TIMER, timer->id,
                           reinterpret_cast<LPARAM>(timer->procedure), now);
        if (remove) timers_.restart(*timer, now);
        return Next::message;
    }
    return Next::nothing;
}

SentMessage* MessageQueue::take_sent_locked() {
    if (inbox_.empty()) return nullptr;
    SentMessage* sent = inbox_.front();
    inbox_.pop_front();
    // Kept on record while its procedure runs, so that close() can still answer the sender if the
    // queue is closed meanwhile.
    in_flight_.push_back(sent);
    return sent;
}

void MessageQueue::deliver(SentMessage& message) {
    // The mutex is not held here, as the window procedure may post to this queue, read from it or
    // send further messages.
    const LRESULT result = run_sent_message(message);
    {
        LayerLock lock(mutex_);
        const auto it = std::find(in_flight_.begin(), in_flight_.end(), &message);
        // The message must not be touched in this case, because its sender may already have
        // returned and destroyed it.
        if (it == in_flight_.end()) return; // close() has answered it
        in_flight_.erase(it);
    }
    // A copy of the pointer, because the message may be gone as soon as reply() sets `done`, while
    // the sender's queue is still needed to wake its owner.
    const std::shared_ptr<MessageQueue> sender = message.sender;
    sender->reply(message, result);
}

// Tells what is queued now, whether or not it has been looked at before, whereas changed_ tells
// what has arrived since the last look.
UINT MessageQueue::wake_bits_locked(DWORD now) const {
    UINT bits = 0;
    if (!posted_.empty() || quit_) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    for (std::size_t i = 0; i < input_.size(); ++i) bits |= input_kind(input_[i].message);
    for (std::size_t i = 0; i < raw_.size(); ++i) bits |= raw_input_kind(raw_[i].kind);
    if (!inbox_.empty()) bits |= QS_SENDMESSAGE;
    if (!needs_paint_.empty()) bits |= QS_PAINT;
    if (timers_.any_due(now)) bits |= QS_TIMER;
    return bits;
}

// Three things can end a wait: a new arrival, something already present, or an answered message.
// get() uses every kind as changed_mask but only QS_SENDMESSAGE as present_mask, so an old post
// its filter refused does not wake it, while a sent message still in the inbox does.
bool MessageQueue::satisfied_locked(const WaitCondition& condition, DWORD now) const {
    if (changed_ & condition.changed_mask) return true;
    if (condition.present_mask && (wake_bits_locked(now) & condition.present_mask)) return true;
    return condition.reply && condition.reply->done;
}

// Saves reading the clock when there are no timers. The 0 does no harm then, because the time is
// used only for questions to the timer list.
DWORD MessageQueue::timer_now_locked() const { return timers_.empty() ? 0 : kernel::tick_count(); }

// No other thread reports that a timer has come due, so the owner turns it into a QS_TIMER arrival
// when it looks.
void MessageQueue::refresh_timers_locked(DWORD now) {
    if (timers_.announce_due(now)) changed_ |= QS_TIMER;
}

kernel::Deadline MessageQueue::next_deadline_locked(kernel::Deadline limit, DWORD now) const {
    const auto next = timers_.until_next(now);
    if (!next) return limit;
    const kernel::Deadline timer = kernel::Deadline::after(*next);
    return timer.steady_time() < limit.steady_time() ? timer : limit;
}

// WAIT_OBJECT_0 + handles.size() stands for the queue itself, so with two handles it is
// WAIT_OBJECT_0 + 2. A return does not promise a message that the caller's filter takes, which is
// why callers loop.
DWORD MessageQueue::block(const WaitCondition& condition, kernel::Deadline deadline,
                          std::span<const HANDLE> handles, bool wait_all) {
    {
        LayerLock lock(mutex_);
        const DWORD now = timer_now_locked();
        refresh_timers_locked(now);
        // Only a wait that cares about timers is cut short by them; await_reply sleeps through
        // them.
        if ((condition.changed_mask | condition.present_mask) & QS_TIMER)
            deadline = next_deadline_locked(deadline, now);
        // Storing the condition, setting blocked_ and the first check share one hold of the mutex.
        // An arrival before it shows up in the check, and one after it finds blocked_ set and
        // notifies, so none is lost in between.
        condition_ = condition;
        condition_.wait_all = wait_all;
        blocked_.store(true, std::memory_order_relaxed);
        recheck_ = false;
        signal_.found_quiet(!satisfied_locked(condition_, now));
    }
    kernel::Waitable* const input = &signal_;
    const DWORD result = handles.empty() && !wait_all
                             ? kernel::wait_for(std::span(&input, 1), false, deadline)
                             : kernel::wait_for_handles(handles, wait_all, deadline, &signal_);
    // The condition is read only while the owner is blocked: the next block replaces it. An
    // arrival that still finds the owner blocked only advances the signal's word.
    if (result != WAIT_OBJECT_0 + handles.size() || wait_all) {
        blocked_.store(false, std::memory_order_relaxed);
        return result;
    }
    // Say the owner sleeps towards a timer 1000 ms away and another thread sets one of 50 ms.
    // recheck_ wakes the owner, nothing satisfies the condition yet, and WAIT_TIMEOUT makes the
    // caller loop and block again with the shorter deadline.
    LayerLock lock(mutex_);
    blocked_.store(false, std::memory_order_relaxed);
    // Woken only to take a new timer into account: as if the old deadline had passed.
    return satisfied_locked(condition, timer_now_locked()) ? result : WAIT_TIMEOUT;
}

void MessageQueue::get(MSG& out, const MessageFilter& filter) {
    const WaitCondition arrivals{every_kind, QS_SENDMESSAGE, nullptr};
    for (;;) {
        SentMessage* sent = nullptr;
        RawInput raw;
        Next next;
        {
            LayerLock lock(mutex_);
            next = next_locked(out, filter, true, sent, raw);
        }
        switch (next) {
        case Next::message: last_message_time_ = out.time; return;
        // Running a sent message or cooking raw input may have queued new messages, so the loop
        // starts again from the top of the order.
        case Next::sent: deliver(*sent); break;
        case Next::raw: cook(raw); break;
        case Next::nothing: block(arrivals, kernel::Deadline::never()); break;
        }
    }
}

// Does not wait for messages, yet it runs pending sent messages and cooks raw input on the way, so
// window procedures may be called even when it returns false.
bool MessageQueue::peek(MSG& out, const MessageFilter& filter, bool remove) {
    for (;;) {
        SentMessage* sent = nullptr;
        RawInput raw;
        Next next;
        {
            LayerLock lock(mutex_);
            next = next_locked(out, filter, remove, sent, raw);
        }
        switch (next) {
        case Next::nothing: return false;
        case Next::message:
            if (remove) last_message_time_ = out.time;
            return true;
        case Next::sent: deliver(*sent); break;
        case Next::raw: cook(raw); break;
        }
    }
}

void MessageQueue::wait_for_input() {
    // Sent messages are run inside this wait and do not end it.
    constexpr UINT input = every_kind & ~QS_SENDMESSAGE;
    const WaitCondition arrivals{input, QS_SENDMESSAGE, nullptr};
    for (;;) {
        SentMessage* sent = nullptr;
        {
            LayerLock lock(mutex_);
            // Only arrivals since the last look count. A message that an earlier peek saw and left
            // in the queue does not end the wait.
            if (changed_ & input) {
                changed_ = 0;
                return;
            }
            sent = take_sent_locked();
        }
        if (sent)
            deliver(*sent);
        else
            block(arrivals, kernel::Deadline::never());
    }
}

DWORD MessageQueue::wait_for_objects_or_input(std::span<const HANDLE> handles, bool wait_all,
                                              kernel::Deadline deadline, UINT mask,
                                              bool input_available) {
    // With input_available, entries already queued end the wait as well; without it only new
    // arrivals do. changed_ is not cleared here, so an unread arrival ends the next call at once
    // too.
    const WaitCondition arrivals{mask, input_available ? mask : 0u, nullptr};
    for (;;) {
        const DWORD result = block(arrivals, deadline, handles, wait_all);
        // A timeout before the caller's deadline is a timer coming due: look again.
        if (result == WAIT_TIMEOUT && !deadline.has_passed()) continue;
        return result;
    }
}

DWORD MessageQueue::status(UINT flags) {
    LayerLock lock(mutex_);
    const DWORD now = kernel::tick_count();
    refresh_timers_locked(now);
    const UINT present = wake_bits_locked(now) & flags;
    // An arrival is reported only if its kind is still queued. With a key newly queued and QS_KEY
    // asked for, the first call returns QS_KEY in both words; a second call, with the key still
    // unread, returns it only in the high word.
    const UINT arrived = changed_ & present;
    changed_ &= ~flags;
    return static_cast<DWORD>(MAKELONG(arrived, present));
}

// Runs incoming sent messages while waiting, because two threads may send to each other: if A
// sends to B and B's procedure sends back to A, A must answer here before B can finish. Posts and
// input do not wake this wait.
void MessageQueue::await_reply(SentMessage& message) {
    const WaitCondition answered{0, QS_SENDMESSAGE, &message};
    for (;;) {
        SentMessage* sent = nullptr;
        {
            LayerLock lock(mutex_);
            if (message.done) return;
            sent = take_sent_locked();
        }
        if (sent)
            deliver(*sent);
        else
            block(answered, kernel::Deadline::never());
    }
}

void MessageQueue::close() {
    std::vector<SentMessage*> unanswered;
    {
        LayerLock lock(mutex_);
        closed_ = true;
        // Taking a message out of in_flight_ tells a deliver() still running it to stay silent, so
        // its sender is answered just once.
        unanswered.swap(in_flight_);
        for (; !inbox_.empty(); inbox_.pop_front()) unanswered.push_back(inbox_.front());
        posted_.clear();
        input_.clear();
        raw_.clear();
        needs_paint_.clear();
        timers_.clear();
        quit_ = false;
    }
    // Replies go out after the mutex is released, because reply() locks the sender's queue.
    // Holding both could leave two queues that close at the same moment waiting for each other.
    for (SentMessage* message : unanswered) {
        const std::shared_ptr<MessageQueue> sender = message->sender;
        sender->reply(*message, 0);
    }
}

} // namespace platform::user
