#include "kernel/waitable.h"

#include <array>

#include <boost/container/static_vector.hpp>

#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/spin.h"
#include "kernel/stop_requests.h"
#include "kernel/thread.h"

namespace platform::kernel {

// One registration of a waiting thread on one object, kept on the waiter's stack.
struct WaitLink {
    Thread* thread = nullptr;
    WaitLink* prev = nullptr;
    WaitLink* next = nullptr;
};

namespace {

std::mutex& wait_mutex() {
    // Never destroyed, so threads that still wait while the process exits keep a valid mutex.
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

} // namespace

WaitLock::WaitLock() : lock_(wait_mutex(), std::defer_lock) { lock_spinning(lock_); }
WaitLock::~WaitLock() = default;

Waitable::~Waitable() = default;

// By default a satisfied wait consumes nothing, so the object stays signalled for other waiters.
Acquired Waitable::on_acquired(Thread&) { return Acquired::normal; }

bool Waitable::take_if_unchanged(Word seen) {
    return word_.compare_exchange_strong(seen, seen & ~lock_free_signalled,
                                         std::memory_order_acq_rel, std::memory_order_relaxed);
}

namespace {

constexpr unsigned owner_shift = 4;
constexpr Waitable::Word owner_mask = Waitable::Word{0xFFFFFFFF} << owner_shift;

} // namespace

// Setting a set event changes nothing, but the update still publishes the setter's writes.
Waitable::Word Waitable::raised(Word word) {
    if (word & claimed) return ((word & ~claimed) | handed) + version_step;
    if (word & lock_free_signalled) return word;
    return (word | lock_free_signalled) + version_step;
}

Waitable::Claim Waitable::claim(DWORD tid, Word& seen, bool may_take) {
    const Word owner = Word{tid} << owner_shift;
    Word word = word_.load(std::memory_order_acquire);
    for (;;) {
        if (word & (watched | claimed)) return Claim::refused;
        if (word & lock_free_signalled) {
            if (!may_take) return Claim::refused;
            if (take_if_unchanged(word)) return Claim::taken;
            word = word_.load(std::memory_order_acquire);
            continue;
        }
        // A handed signal stays marked until its claimant claims again (its own wait has
        // taken it); nobody else may claim over it before the claimant has seen it.
        if ((word & handed) && (word & owner_mask) != owner) return Claim::refused;
        const Word next = (word & ~(handed | owner_mask)) | claimed | owner;
        if (word_.compare_exchange_weak(word, next, std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            seen = next;
            return Claim::claimed;
        }
    }
}

bool Waitable::unclaim() {
    Word word = word_.load(std::memory_order_acquire);
    while (word & claimed)
        if (word_.compare_exchange_weak(word, word & ~claimed, std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            return false;
    return true;
}

// Every later change of an event's state advances the version again (a reset of a handed word
// included), so the hand-over's version means the handed signal is still the latest news.
void Waitable::give_back(Word claimed_word) {
    const Word handed_version = (claimed_word + version_step) & version_mask;
    const auto returned = [](Word word) {
        return ((word & ~handed) | lock_free_signalled) + version_step;
    };
    Word word = word_.load(std::memory_order_acquire);
    while (!(word & watched)) {
        if ((word & version_mask) != handed_version) return;
        if (word_.compare_exchange_weak(word, returned(word), std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            return;
    }
    // Threads are linked on it: they must be woken, which the wait lock guards.
    WaitLock lock;
    word = word_.load(std::memory_order_acquire);
    while ((word & version_mask) == handed_version)
        if (word_.compare_exchange_weak(word, returned(word), std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            wake_linked();
            return;
        }
}

void Waitable::notify() {
    // The mutex is not recursive: a caller that already holds the wait lock must use wake_waiters
    // instead.
    WaitLock lock;
    wake_waiters();
}

void Waitable::wake_waiters() {
    word_.fetch_add(version_step, std::memory_order_acq_rel);
    wake_linked();
}

void Waitable::wake_linked() {
    for (WaitLink* link = waiters_; link; link = link->next) link->thread->wake();
}

// Links the waiting thread into each object's list for the length of one wait. Built and
// torn down under the wait lock; a wait that is satisfied at once never links anything.
class WaitRegistration {
public:
    explicit WaitRegistration(Thread& thread) : thread_(thread) {}
    ~WaitRegistration() {
        for (std::size_t i = 0; i < linked_; ++i) unlink(*objects_[i], links_[i]);
    }
    WaitRegistration(const WaitRegistration&) = delete;
    WaitRegistration& operator=(const WaitRegistration&) = delete;

    void link_all(std::span<Waitable* const> objects) {
        objects_ = objects;
        for (; linked_ < objects.size(); ++linked_) {
            WaitLink& link = links_[linked_];
            Waitable& object = *objects[linked_];
            link.thread = &thread_;
            link.next = object.waiters_;
            if (link.next) link.next->prev = &link;
            object.waiters_ = &link;
            object.word_.fetch_or(Waitable::watched, std::memory_order_acq_rel);
        }
        linked_all_ = true;
    }
    bool linked() const { return linked_all_; }

private:
    static void unlink(Waitable& object, WaitLink& link) {
        if (link.prev)
            link.prev->next = link.next;
        else
            object.waiters_ = link.next;
        if (link.next) link.next->prev = link.prev;
        if (!object.waiters_) object.word_.fetch_and(~Waitable::watched, std::memory_order_acq_rel);
    }

    Thread& thread_;
    std::span<Waitable* const> objects_;
    std::array<WaitLink, MAXIMUM_WAIT_OBJECTS> links_;
    std::size_t linked_ = 0;
    bool linked_all_ = false;
};

// Keeps every object of a wait-all watched while it is checked and acquired, so that no state
// changes without the wait lock in between. Wait lock held.
class WaitAllPins {
public:
    explicit WaitAllPins(std::span<Waitable* const> objects) : objects_(objects) {
        for (Waitable* object : objects_)
            object->word_.fetch_or(Waitable::watched, std::memory_order_acq_rel);
    }
    ~WaitAllPins() {
        for (Waitable* object : objects_)
            if (!object->waiters_)
                object->word_.fetch_and(~Waitable::watched, std::memory_order_acq_rel);
    }
    WaitAllPins(const WaitAllPins&) = delete;
    WaitAllPins& operator=(const WaitAllPins&) = delete;

private:
    std::span<Waitable* const> objects_;
};

namespace {

constexpr DWORD not_yet = WAIT_TIMEOUT;
// The lock-free check met an object that is watched: check under the wait lock instead.
constexpr DWORD needs_lock = WAIT_FAILED;

using Words = std::array<Waitable::Word, MAXIMUM_WAIT_OBJECTS>;

DWORD result(Acquired acquired, std::size_t index) {
    const DWORD base = acquired == Acquired::abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
    return base + static_cast<DWORD>(index);
}

void read_words(std::span<Waitable* const> objects, Words& words) {
    for (std::size_t i = 0; i < objects.size(); ++i) words[i] = objects[i]->state_word();
}

// Whether none of `objects` has changed since `words` were read.
bool unchanged(std::span<Waitable* const> objects, const Words& words) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->state_word() != words[i]) return false;
    return true;
}

// Whether an object is signalled, its word being `word`. Wait lock held.
bool signalled(const Waitable& object, Waitable::Word word, const Thread& self) {
    switch (object.lock_free()) {
    case Waitable::LockFree::flag:
    case Waitable::LockFree::consumed_flag: return (word & Waitable::lock_free_signalled) != 0;
    default: return object.is_signalled(self);
    }
}

// A wait-any's check and acquisition under the wait lock. Events nobody is linked on still
// change without the lock meanwhile, so, as in the lock-free check, the first signalled object
// is taken only while the lower indexes' words are still those they had when each was found
// unsignalled: then they all were, at the moment it was found signalled. Objects of other kinds
// change only under the lock. Leaves in `seen` the words it read, each before its look.
DWORD take_in_order(std::span<Waitable* const> objects, Thread& self, Words& seen) {
    for (;;) {
        std::size_t first = 0;
        for (; first < objects.size(); ++first) {
            seen[first] = objects[first]->state_word();
            if (signalled(*objects[first], seen[first], self)) break;
        }
        if (first == objects.size()) return not_yet;
        if (!unchanged(objects.first(first), seen)) continue;
        Waitable& object = *objects[first];
        switch (object.lock_free()) {
        case Waitable::LockFree::consumed_flag:
            if (!object.take_if_unchanged(seen[first])) continue;
            [[fallthrough]];
        case Waitable::LockFree::flag: return result(Acquired::normal, first);
        default: return result(object.on_acquired(self), first);
        }
    }
}

// Checks and, when the wait is satisfied, acquires. Wait lock held.
DWORD try_acquire(std::span<Waitable* const> objects, bool wait_all, Thread& self) {
    if (!wait_all) {
        Words seen;
        return take_in_order(objects, self, seen);
    }
    WaitAllPins pins(objects);
    for (Waitable* object : objects)
        if (!object->is_signalled(self)) return not_yet;
    DWORD outcome = WAIT_OBJECT_0;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->on_acquired(self) == Acquired::abandoned && outcome == WAIT_OBJECT_0)
            outcome = result(Acquired::abandoned, i);
    return outcome;
}

// How many objects, from the first, can be checked and taken without the wait lock.
std::size_t lock_free_prefix(std::span<Waitable* const> objects) {
    std::size_t count = 0;
    while (count < objects.size() && objects[count]->lock_free() != Waitable::LockFree::no) ++count;
    return count;
}

// A wait-any over lock-free objects, without the wait lock. Two reads of the words that agree
// show them all as they were at one moment between the reads; the lowest signalled one is
// then taken only if its word is still the same, so the wait acts as if done at that moment.
// Objects after these rank lower, so a signalled one here satisfies the wait whatever they
// hold. Leaves in `words` what it saw for the spin.
DWORD take_lock_free(std::span<Waitable* const> objects, Words& words) {
    for (;;) {
        std::size_t first = objects.size();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            words[i] = objects[i]->state_word();
            if (words[i] & Waitable::watched) return needs_lock;
            if (first != objects.size()) continue;
            if (objects[i]->lock_free() == Waitable::LockFree::quiet_word) {
                if (!objects[i]->quiet(words[i])) return needs_lock;
            } else if (words[i] & Waitable::lock_free_signalled) {
                first = i;
            }
        }
        if (first == objects.size()) return not_yet;
        if (!unchanged(objects.first(first + 1), words)) continue;
        Waitable& object = *objects[first];
        if (object.lock_free() == Waitable::LockFree::consumed_flag &&
            !object.take_if_unchanged(words[first]))
            continue;
        return result(Acquired::normal, first);
    }
}

// The check before the wait sleeps: a wait-any first tries the objects that allow it without
// the wait lock, then, unless they were all of them, checks under the lock. Leaves the words
// read before the check in `words`.
DWORD check(std::span<Waitable* const> objects, bool wait_all, std::size_t lock_free,
            Thread& self, Words& words) {
    if (lock_free != 0) {
        const DWORD outcome = take_lock_free(objects.first(lock_free), words);
        const bool all_seen = lock_free == objects.size();
        if (outcome != needs_lock && (outcome != not_yet || all_seen)) return outcome;
    }
    WaitLock lock;
    if (!wait_all) return take_in_order(objects, self, words);
    read_words(objects, words);
    return try_acquire(objects, wait_all, self);
}

// Spins until a word differs from `words` (true) or the budget is spent or the thread is asked
// to stop (false).
bool spin_for_change(std::span<Waitable* const> objects, const Words& words, int& budget,
                     const Thread& self) {
    for (; budget > 0; --budget) {
        if (!unchanged(objects, words)) return true;
        if (self.stop_requested()) return false;
        cpu_relax();
    }
    return false;
}

// The object a wait-any may claim for its spin: its first auto-reset event among those it can
// check without the wait lock (objects.size() if none).
std::size_t claimable_index(std::span<Waitable* const> objects, std::size_t lock_free) {
    for (std::size_t i = 0; i < lock_free; ++i)
        if (objects[i]->lock_free() == Waitable::LockFree::consumed_flag) return i;
    return objects.size();
}

} // namespace

DWORD wait_for(std::span<Waitable* const> objects, bool wait_all, Deadline deadline) {
    if (objects.size() > MAXIMUM_WAIT_OBJECTS) return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    Thread& self = current_thread();
    honour_stop_requests();
    const std::size_t lock_free = wait_all ? 0 : lock_free_prefix(objects);
    const std::size_t claimable = claimable_index(objects, lock_free);
    Words words;
    int budget = self.spin_budget();
    // With no objects (Sleep) nothing can change: no spin, and nothing to learn about it.
    const bool spins = !objects.empty();
    if (spins) {
        // Never frozen while it holds a claim: a frozen claimant would swallow the sets.
        LayerScope spinning;
        auto caught = [&](DWORD outcome) {
            if (budget != self.spin_budget()) self.spin_caught_wake_up();
            return outcome;
        };
        for (;;) {
            const DWORD outcome = check(objects, wait_all, lock_free, self, words);
            if (outcome != not_yet) return caught(outcome);
            if (deadline.has_passed()) return WAIT_TIMEOUT;
            // Taking a signalled object at a higher index would skip the lower ones: the
            // check above takes it in order instead.
            const Waitable::Claim claim =
                claimable < objects.size()
                    ? objects[claimable]->claim(self.id(), words[claimable], claimable == 0)
                    : Waitable::Claim::refused;
            if (claim == Waitable::Claim::taken) return caught(WAIT_OBJECT_0);
            const bool changed = spin_for_change(objects, words, budget, self);
            if (claim == Waitable::Claim::claimed && objects[claimable]->unclaim()) {
                // The lower indexes unchanged since the check were unsignalled when the signal
                // was handed over: the wait was satisfied then, by this object.
                if (unchanged(objects.first(claimable), words))
                    return caught(WAIT_OBJECT_0 + static_cast<DWORD>(claimable));
                objects[claimable]->give_back(words[claimable]);
                continue;
            }
            if (!changed) break;
        }
    }
    {
        WaitLock lock;
        WaitRegistration registration(self);
        while (!self.stop_requested()) {
            const DWORD outcome = try_acquire(objects, wait_all, self);
            if (outcome != not_yet) return outcome;
            if (deadline.has_passed()) return WAIT_TIMEOUT;
            // Linked first and checked again: a lock-free change before the link is seen by
            // that check, one after it goes through the wait lock and wakes this thread.
            if (!registration.linked()) {
                registration.link_all(objects);
                continue;
            }
            const bool woken = self.sleep_until(lock.lock(), deadline);
            if (spins) self.learn_from_sleep(woken);
            if (!woken && !self.stop_requested()) return try_acquire(objects, wait_all, self);
        }
    }
    // Stopped while waiting: hold here (suspended) or for good (terminated), then carry on
    // waiting with the time that is left.
    honour_stop_requests();
    return wait_for(objects, wait_all, deadline);
}

DWORD wait_for_handles(std::span<const HANDLE> handles, bool wait_all, Deadline deadline,
                       Waitable* extra) {
    const std::size_t count = handles.size() + (extra ? 1 : 0);
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS)
        return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    // Only as many shares as handles are made and dropped: the wait's return path is hot.
    boost::container::static_vector<std::shared_ptr<Waitable>, MAXIMUM_WAIT_OBJECTS> owners;
    std::array<Waitable*, MAXIMUM_WAIT_OBJECTS> objects;
    {
        // Looking a handle up may allocate (the process object, the first time): a thread
        // terminated in there must not freeze holding the allocator's lock.
        LayerScope scope;
        for (std::size_t i = 0; i < handles.size(); ++i) {
            owners.push_back(waitable_of(handles[i]));
            if (!owners.back()) return fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
            objects[i] = owners.back().get();
            for (std::size_t j = 0; j < i; ++j)
                if (objects[j] == objects[i]) return fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
        }
    }
    if (extra) objects[handles.size()] = extra;
    return wait_for(std::span<Waitable* const>(objects.data(), count), wait_all, deadline);
}

namespace {

// The process pseudo-handle as a waitable: the process is running, so it is never signalled.
class RunningProcess final : public Waitable {
    bool is_signalled(const Thread&) const override { return false; }
};

} // namespace

const std::shared_ptr<Waitable>& process_object() {
    static auto* process = new std::shared_ptr<Waitable>(std::make_shared<RunningProcess>());
    return *process;
}

std::shared_ptr<Waitable> waitable_of(HANDLE handle) {
    if (handle == current_process_handle) return process_object();
    if (handle == current_thread_handle) return current_thread_shared();
    return handles().get<Waitable>(handle);
}

} // namespace platform::kernel
