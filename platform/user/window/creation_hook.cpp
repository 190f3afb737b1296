/*
 * One thread-local slot holds the armed hook; running it empties the slot first, so one arming
 * serves one window and a hook may arm the next.
 */
#include "user/window/creation_hook.h"

#include <utility>

namespace platform::user {

namespace {

struct ArmedHook {
    CreationHook hook = nullptr;
    void* context = nullptr;
};

thread_local ArmedHook armed;

} // namespace

void set_creation_hook(CreationHook hook, void* context) { armed = ArmedHook{hook, context}; }

void run_creation_hook(HWND window) {
    const ArmedHook hook = std::exchange(armed, ArmedHook{});
    if (hook.hook) hook.hook(window, hook.context);
}

} // namespace platform::user
