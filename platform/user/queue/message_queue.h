// The message queue of one thread: messages sent to it by other threads, posted messages,
// input, the quit flag, and the generated WM_PAINT and WM_TIMER; with the wake bits (what it
// holds now) and the changed bits (what arrived since the thread last looked).
//
// Anything may arrive from any thread; only the owning thread retrieves, waits and looks.
// Locking: the queue lock guards all state. The kernel's wait lock is taken after it (the
// input signal reads the queue while the wait lock is held), so the queue never calls into
// the kernel's waits or notifies while holding its own lock.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include <platform/win32/messages.h>

#include "kernel/clock.h"
#include "kernel/waitable.h"
#include "user/input/input_state.h"
#include "user/input/raw_input.h"
#include "user/queue/message_filter.h"
#include "user/queue/ring.h"
#include "user/queue/sent_message.h"
#include "user/queue/timer_list.h"

namespace platform::user {

class MessageQueue final : public std::enable_shared_from_this<MessageQueue> {
public:
    explicit MessageQueue(DWORD thread_id);
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    DWORD thread_id() const { return thread_id_; }

    // The thread's focus and active window: guarded by the window lock, not the queue's.
    ThreadInput input;

    // --- Arrivals, from any thread. All return false once the thread has ended. -----------
    // `window_gone`, if given, is checked under the queue lock: a window destroyed meanwhile
    // has already had its messages discarded, so nothing may be queued for it any more.
    bool post(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
              const std::atomic<bool>* window_gone = nullptr);
    // Input from the input stage; a mouse move replaces a mouse move still queued last.
    bool post_input(const MSG& message);
    bool receive_sent(SentMessage& message);
    // Input not yet turned into messages; a mouse move replaces a raw mouse move queued last.
    bool post_raw(const RawInput& input);
    // Adds or removes a window from the ones WM_PAINT is generated for.
    // `depth`: how many ancestors the window has. The shallowest window is painted first, so a
    // parent paints before its children and never over what they have just drawn.
    void set_needs_paint(HWND window, bool needs, int depth);
    // The timer's id; nothing once the thread has ended or the window is gone.
    std::optional<UINT_PTR> set_timer(HWND window, UINT_PTR id, DWORD period, TIMERPROC procedure,
                       const std::atomic<bool>* window_gone = nullptr);
    bool kill_timer(HWND window, UINT_PTR id);
    // A destroyed window: its posted messages, input, paint and timers go.
    void forget_window(HWND window);

    // The receiving thread answers a message this queue's thread sent and waits for.
    void reply(SentMessage& message, LRESULT result);

    // --- The owning thread. ----------------------------------------------------------------
    void post_quit(int exit_code);
    // Blocks until a message the filter takes is there (delivering sent messages meanwhile).
    void get(MSG& out, const MessageFilter& filter);
    // Delivers sent messages, then reports (and with `remove` takes) a message if one is there.
    bool peek(MSG& out, const MessageFilter& filter, bool remove);
    // Blocks until new input arrives, delivering sent messages meanwhile.
    void wait_for_input();
    // MsgWaitForMultipleObjects: input ranks after the handles. Dispatches nothing.
    DWORD wait_for_objects_or_input(std::span<const HANDLE> handles, bool wait_all,
                                    kernel::Deadline deadline, UINT mask, bool input_available);
    // GetQueueStatus: HIWORD what is queued, LOWORD what arrived since the last look.
    DWORD status(UINT flags);
    // Blocks the sender until `message` (sent by this thread to another) is answered, while
    // delivering what other threads send to this one.
    void await_reply(SentMessage& message);
    DWORD last_message_time() const { return last_message_time_; }
    // Whether the window and timer id name a timer of this queue with that procedure: only
    // then does DispatchMessage call a WM_TIMER's lParam.
    bool has_timer(HWND window, UINT_PTR id, TIMERPROC procedure) const;

    // The thread has ended: refuse arrivals, answer waiting senders with 0, drop the rest.
    void close();

    // What turns raw input into messages, on the receiving thread; set by the input stage.
    using RawInputCook = void (*)(const RawInput& input);
    static void set_raw_input_cook(RawInputCook cook);

private:
    // The owner's waits check it without the wait lock while its word is the one the owner
    // found it unsignalled at when it blocked: every arrival while blocked advances the word.
    class InputSignal final : public kernel::Waitable {
    public:
        explicit InputSignal(const MessageQueue& queue) : queue_(queue) {}
        bool is_signalled(const kernel::Thread&) const override;
        LockFree lock_free() const override { return LockFree::quiet_word; }
        bool quiet(Word word) const override {
            return word == quiet_.load(std::memory_order_relaxed);
        }
        // Queue lock held, as the owner blocks.
        void found_quiet(bool quiet) {
            quiet_.store(quiet ? state_word() : watched, std::memory_order_relaxed);
        }

    private:
        const MessageQueue& queue_;
        // A word the state never has without threads linked (`watched`): not known quiet.
        std::atomic<Word> quiet_{watched};
    };

    // What a blocked owner waits for.
    struct WaitCondition {
        UINT changed_mask = 0; // new arrivals of these kinds
        UINT present_mask = 0; // any of these kinds present
        const SentMessage* reply = nullptr;
        bool wait_all = false;
    };

    enum class Next { nothing, sent, raw, message };
    using Lock = std::unique_lock<std::mutex>;

    // One look into the queue: takes the first sent message or raw input, or finds the next
    // message.
    Next next_locked(MSG& out, const MessageFilter& filter, bool remove, SentMessage*& sent,
                     RawInput& raw);
    // Runs the cook on one raw input (queue lock not held).
    void cook(const RawInput& raw);
    bool take_posted_locked(Ring<MSG>& ring, MSG& out, const MessageFilter& filter, bool remove);
    bool takes_any_locked(const Ring<MSG>& ring, const MessageFilter& filter) const;
    // The next message another thread sent, moved to the running ones; null if none.
    SentMessage* take_sent_locked();
    void deliver(SentMessage& message);
    UINT wake_bits_locked(DWORD now) const;
    // The time for the timer checks; the clock is read only when there are timers.
    DWORD timer_now_locked() const;
    bool satisfied_locked(const WaitCondition& condition, DWORD now) const;
    // Deadline for the next timer that has not come due, capped by `limit`.
    kernel::Deadline next_deadline_locked(kernel::Deadline limit, DWORD now) const;
    // Marks newly due timers as arrived.
    void refresh_timers_locked(DWORD now);
    // Arms the condition and blocks until it holds (or, with handles, until the kernel's wait
    // ends). WAIT_TIMEOUT before `deadline` means: look again (a timer came due).
    DWORD block(const WaitCondition& condition, kernel::Deadline deadline,
                std::span<const HANDLE> handles = {}, bool wait_all = false);
    // Wakes the owner if it is blocked; call without the queue lock.
    void wake_owner();
    void arrived_locked(UINT bits, bool& wake);

    const DWORD thread_id_;
    mutable std::mutex mutex_;
    InputSignal signal_{*this};

    // Guarded by mutex_.
    Ring<MSG> posted_;
    Ring<MSG> input_;
    Ring<RawInput> raw_;
    Ring<SentMessage*> inbox_;
    // Taken from the inbox and running; answered by close() if the thread ends meanwhile.
    std::vector<SentMessage*> in_flight_;
    struct NeedsPaint {
        HWND window;
        int depth;
    };
    std::vector<NeedsPaint> needs_paint_;
    TimerList timers_;
    UINT changed_ = 0;
    bool quit_ = false;
    int quit_code_ = 0;
    bool closed_ = false;
    // Set under mutex_; the owner clears it without the lock when it has stopped waiting.
    std::atomic<bool> blocked_{false};
    bool recheck_ = false; // something the blocked owner's deadline depends on changed
    WaitCondition condition_;

    // Owner only.
    DWORD last_message_time_ = 0;
};

// The kind of queue bit an input message raises (QS_KEY, QS_MOUSEMOVE or QS_MOUSEBUTTON).
UINT input_kind(UINT message);

} // namespace platform::user
