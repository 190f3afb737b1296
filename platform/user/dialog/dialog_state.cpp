/*
 * Maps dialog windows to their DialogState under one mutex. state_of makes an entry on first use,
 * find_state only looks, and drop_state removes it. Callers get a shared_ptr, so a state still in
 * use outlives its removal.
 */
#include "user/dialog/dialog_state.h"

#include <mutex>
#include <unordered_map>

#include <platform/win32/window.h>

#include "user/layer_lock.h"

namespace platform::user::dialog {

namespace {

struct States {
    std::mutex mutex;
    std::unordered_map<HWND, std::shared_ptr<DialogState>> by_window;
};

States& states() {
    // Never deleted, so it stays usable while static objects are destroyed at exit.
    static auto* all = new States;
    return *all;
}

} // namespace

std::shared_ptr<DialogState> state_of(HWND dialog) {
    if (!IsWindow(dialog)) return nullptr;
    States& all = states();
    LayerLock lock(all.mutex);
    // A new window gets a null entry here, filled under the same lock.
    auto& state = all.by_window[dialog];
    if (!state) state = std::make_shared<DialogState>();
    return state;
}

std::shared_ptr<DialogState> find_state(HWND dialog) {
    States& all = states();
    LayerLock lock(all.mutex);
    const auto it = all.by_window.find(dialog);
    return it == all.by_window.end() ? nullptr : it->second;
}

void drop_state(HWND dialog) {
    // Declared before the lock and therefore destroyed after it.
    std::shared_ptr<DialogState> dropped;  // released outside the lock
    States& all = states();
    LayerLock lock(all.mutex);
    if (const auto it = all.by_window.find(dialog); it != all.by_window.end()) {
        dropped = std::move(it->second);
        all.by_window.erase(it);
    }
}

} // namespace platform::user::dialog
