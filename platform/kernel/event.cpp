/*
 * Keeps an event as one flag that setting, resetting and acquiring change. SetEvent and ResetEvent
 * look the handle up as an Event, so a handle to another kind of object fails like an unknown one.
 * Creation goes through create_named, which runs the factory only when no live object has the
 * name.
 */
#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/named_objects.h"
#include "kernel/waitable.h"

namespace platform::kernel {

namespace {

// A manual- or auto-reset event.
class Event final : public Waitable {
public:
    Event(bool manual_reset, bool initially_set) : manual_reset_(manual_reset), set_(initially_set) {}

    void set() {
        WaitLock lock;
        // Setting twice before a wait adds nothing: an auto-reset event still satisfies just one
        // acquisition.
        if (set_) return;
        set_ = true;
        wake_waiters();
    }
    void reset() {
        WaitLock lock;
        set_ = false;
    }

private:
    bool is_signalled(const Thread&) const override { return set_; }
    Acquired on_acquired(Thread&) override {
        // An auto-reset event is used up by the acquisition; a manual-reset one stays set until
        // reset().
        if (!manual_reset_) set_ = false;
        return Acquired::normal;
    }

    const bool manual_reset_;
    bool set_;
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
    auto event = platform::kernel::handles().get<Event>(handle);
    if (!event) return platform::fail(ERROR_INVALID_HANDLE);
    event->set();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
    auto event = platform::kernel::handles().get<Event>(handle);
    if (!event) return platform::fail(ERROR_INVALID_HANDLE);
    event->reset();
    return TRUE;
}
