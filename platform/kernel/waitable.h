// The one wait mechanism behind every waitable object: events, mutexes, threads, the process
// pseudo-handle, and signals of other layers (the message queue's input signal).
//
// One process-wide wait lock guards the signalled state of every waitable object. A waiting
// thread registers itself on each object it waits for and sleeps on its own condition
// variable; a state change calls wake_waiters(), which wakes every registered thread so it
// re-checks its whole set under the lock. Wait-all therefore sees and acquires all objects in
// one step: nobody can change any state between its check and its acquisition.
//
// Every object also has a state word, changed with each change of its state. Before it
// registers, a waiting thread spins on the words of its objects (reading only), so a wake-up
// that comes within microseconds costs neither side the wait lock. Events keep their whole
// state in the word and are set, reset, checked and taken without the wait lock while nobody
// is registered on them; a wait-any over such objects only never takes it.
//
// A non-kernel waitable (e.g. the queue's input signal): derive from Waitable, implement
// is_signalled (and on_acquired if a satisfied wait consumes something). Both run with the
// wait lock held. Change the state they read either under the wait lock (WaitLock) followed by
// wake_waiters(), or under your own lock and then call notify() (which takes the wait lock and
// wakes the waiters). Never take the wait lock while holding a lock that is_signalled takes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include <platform/win32/kernel.h>

#include "kernel/clock.h"
#include "kernel/handle_table.h"
#include "kernel/layer_scope.h"

namespace platform::kernel {

class Thread;
struct WaitLink;

// Holds the wait lock. It is also a layer scope: a thread is never frozen by TerminateThread
// while it holds the lock.
class WaitLock {
public:
    WaitLock();
    ~WaitLock();
    WaitLock(const WaitLock&) = delete;
    WaitLock& operator=(const WaitLock&) = delete;

    std::unique_lock<std::mutex>& lock() { return lock_; }

private:
    LayerScope scope_;
    std::unique_lock<std::mutex> lock_;
};

// Whether a satisfied wait took an abandoned mutex.
enum class Acquired { normal, abandoned };

class Waitable : public Object {
public:
    Waitable() = default;
    ~Waitable() override;
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;

    // Whether a wait by `waiter` would be satisfied now. Wait lock held.
    virtual bool is_signalled(const Thread& waiter) const = 0;
    // The side effect of a satisfied wait (auto-reset, mutex ownership). Wait lock held.
    virtual Acquired on_acquired(Thread& waiter);

    // Takes the wait lock and wakes the waiters: for state changed under another lock.
    void notify();

    // The state word: flags, the claimant's thread id, and a version in the top bits that
    // every change advances, so a word read twice unchanged means the state did not change
    // between. `watched` is set while threads are registered on the object (or a wait-all
    // holds it): then the state changes only under the wait lock.
    using Word = std::uint64_t;
    static constexpr Word watched = 1;
    static constexpr Word version_step = Word{1} << 36;
    static constexpr Word version_mask = ~(version_step - 1);
    Word state_word() const { return word_.load(std::memory_order_acquire); }

    // How a wait may check and take the object without the wait lock: not at all; from
    // `lock_free_signalled` in the state word (taking clears it when the wait consumes it); or,
    // for `quiet_word`, only as unsignalled, while its word is one that `quiet` vouches for
    // (the owner of the state has found it unsignalled at that word; any change since has
    // advanced the word).
    enum class LockFree { no, flag, consumed_flag, quiet_word };
    static constexpr Word lock_free_signalled = 2;
    virtual LockFree lock_free() const { return LockFree::no; }
    virtual bool quiet(Word) const { return false; }
    // Clears the flag of a consumed_flag object if its word is still `seen`.
    bool take_if_unchanged(Word seen);

    // A spinning wait-any may claim its first consumed_flag object: a set then hands the
    // signal straight to it (the word says `handed`, and the object stays unsignalled), so the
    // waiter takes it without writing the word again. Only one claim at a time.
    enum class Claim { refused, claimed, taken };
    // Claims for thread `tid`; a signalled object is taken instead if `may_take`, else the
    // claim is refused. On a claim, `seen` becomes the claimed word.
    Claim claim(DWORD tid, Word& seen, bool may_take);
    // Ends the claim of the calling claimant; true if a set handed the signal over meanwhile.
    bool unclaim();
    // Returns a signal handed over to the claimant that cannot keep it (a lower index changed
    // meanwhile): the object is signalled again, unless its state has changed since the
    // hand-over (a set, a reset), which then stands in for the returned signal. `claimed_word`
    // is the word the claim made: the hand-over advanced its version by exactly one step.
    void give_back(Word claimed_word);

protected:
    static constexpr Word claimed = 4;
    static constexpr Word handed = 8;
    // The word after a set: the claimant gets the signal, else the object is signalled.
    static Word raised(Word word);

    // Advances the version and wakes every thread waiting on this object. Wait lock held.
    void wake_waiters();
    // Wakes them after a change that advanced the version itself. Wait lock held.
    void wake_linked();

    // On a cache line of its own: it passes between the threads that signal and wait, while
    // the rest of the object (its type, read by every lookup) is only read.
    alignas(64) std::atomic<Word> word_{0};

private:
    friend class WaitRegistration;
    friend class WaitAllPins;
    WaitLink* waiters_ = nullptr;
};

// Waits until one (wait_all false) or all of `objects` are signalled, or the deadline passes.
// Returns WAIT_OBJECT_0 + i or WAIT_ABANDONED_0 + i (wait-any: the lowest signalled index,
// and only that object is acquired; wait-all: index 0, all acquired at once), or WAIT_TIMEOUT.
// The caller keeps the objects alive; at most MAXIMUM_WAIT_OBJECTS of them (more gives
// WAIT_FAILED with ERROR_INVALID_PARAMETER). A thread terminated while it waits is frozen
// inside this call.
DWORD wait_for(std::span<Waitable* const> objects, bool wait_all, Deadline deadline);

// The Win32-shaped wait over handles: looks each handle up (pseudo-handles included) and
// waits; `extra`, if given, takes part as index handles.size() (the input signal of
// MsgWaitForMultipleObjects). Up to MAXIMUM_WAIT_OBJECTS entries in total, handles included.
// Errors as the platform reports them: WAIT_FAILED with ERROR_INVALID_HANDLE for a NULL or
// invalid handle, ERROR_INVALID_PARAMETER for a bad count or a handle given twice.
DWORD wait_for_handles(std::span<const HANDLE> handles, bool wait_all, Deadline deadline,
                       Waitable* extra = nullptr);

// The waitable object a handle names: the process pseudo-handle gives an object that is never
// signalled, the thread pseudo-handle the calling thread. Null for anything else not waitable.
std::shared_ptr<Waitable> waitable_of(HANDLE handle);

} // namespace platform::kernel
