#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/named_objects.h"
#include "kernel/waitable.h"

namespace platform::kernel {

namespace {

// A manual- or auto-reset event. Its state is the flag in the state word: while nobody is
// registered on it, setting, resetting and taking it are single atomic updates of the word.
class Event final : public Waitable {
public:
    Event(bool manual_reset, bool initially_set) : manual_reset_(manual_reset) {
        if (initially_set) word_.store(lock_free_signalled, std::memory_order_relaxed);
    }

    void set() {
        // Read by an update, not a load: a load would fetch the line shared from the waiter
        // that spins on it, and the update after it would have to fetch it again.
        Word word = word_.fetch_add(0, std::memory_order_relaxed);
        while (!(word & watched))
            if (word_.compare_exchange_weak(word, raised(word), std::memory_order_acq_rel,
                                            std::memory_order_relaxed))
                return;
        WaitLock lock;
        word = word_.load(std::memory_order_relaxed);
        while (!word_.compare_exchange_weak(word, raised(word), std::memory_order_acq_rel,
                                            std::memory_order_relaxed)) {
        }
        // Handed to a claimant, or set: the waiters look again. The raise advanced the
        // version once, and only once: a claimant's give-back counts on it.
        if (!(word & lock_free_signalled)) wake_linked();
    }
    // A reset of a word that says `handed` advances the version, so a claimant that gives
    // the signal back afterwards finds the reset and keeps the event unsignalled.
    void reset() {
        Word word = word_.load(std::memory_order_relaxed);
        for (;;) {
            Word next = word & ~lock_free_signalled;
            if (word & handed) next += version_step;
            if (next == word ||
                word_.compare_exchange_weak(word, next, std::memory_order_acq_rel,
                                            std::memory_order_relaxed))
                return;
        }
    }

private:
    bool is_signalled(const Thread&) const override {
        return word_.load(std::memory_order_acquire) & lock_free_signalled;
    }
    // Under a wait-all's pins: nothing else changes the word.
    Acquired on_acquired(Thread&) override {
        if (!manual_reset_) reset();
        return Acquired::normal;
    }
    LockFree lock_free() const override {
        return manual_reset_ ? LockFree::flag : LockFree::consumed_flag;
    }

    const bool manual_reset_;
};

} // namespace

} // namespace platform::kernel

using platform::kernel::Event;

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
    return platform::kernel::create_named<Event>(name, [&] {
        return std::make_shared<Event>(manual_reset != FALSE, initial_state != FALSE);
    });
}

BOOL SetEvent(HANDLE handle) {
    if (!platform::kernel::handles().with<Event>(handle, [](Event& event) { event.set(); }))
        return platform::fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
    if (!platform::kernel::handles().with<Event>(handle, [](Event& event) { event.reset(); }))
        return platform::fail(ERROR_INVALID_HANDLE);
    return TRUE;
}
