// BeginDeferWindowPos / DeferWindowPos / EndDeferWindowPos: a batch of placements applied
// together. A batch is an object in the window handle table, so a stale HDWP is caught.
#include <vector>

#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/window/window_pos.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// One batch, owned by the handle table. Its entries share ownership of their windows, so the
// object of a window destroyed before the batch is applied can still be examined.
class DeferredPositions final : public platform::kernel::Object {
public:
    struct Entry {
        std::shared_ptr<user::Window> window;
        HWND insert_after;
        int x, y, cx, cy;
        UINT flags;
    };
    std::vector<Entry> entries;
};

std::shared_ptr<DeferredPositions> batch_of(HDWP handle) {
    platform::kernel::LayerScope scope;
    return user::window_handles().get<DeferredPositions>(handle);
}

// Only the handle's entry goes; a shared pointer already taken through batch_of keeps the batch
// and its entries alive.
void abandon(HDWP handle) {
    platform::kernel::LayerScope scope;
    user::window_handles().remove(handle);
}

} // namespace

HDWP BeginDeferWindowPos(int count) {
    if (count < 0) return platform::fail<HDWP>(ERROR_INVALID_PARAMETER);
    auto batch = std::make_shared<DeferredPositions>();
    // The count is just a reservation; DeferWindowPos may add more entries than that.
    batch->entries.reserve(static_cast<std::size_t>(count));
    platform::kernel::LayerScope scope;
    HDWP handle = user::window_handles().insert(std::move(batch));
    return handle ? handle : platform::fail<HDWP>(ERROR_NOT_ENOUGH_MEMORY);
}

HDWP DeferWindowPos(HDWP handle, HWND window_handle, HWND insert_after, int x, int y, int cx,
                    int cy, UINT flags) {
    const auto batch = batch_of(handle);
    if (!batch) return platform::fail<HDWP>(ERROR_INVALID_HANDLE);
    const auto window = user::window_of(window_handle);
    bool same_parent = true;
    if (window && !batch->entries.empty()) {
        user::WindowLock lock(user::window_mutex());
        // Comparing with the first entry is enough, because each later entry had to pass this same
        // test to be added.
        same_parent = window->parent == batch->entries.front().window->parent;
    }
    // A bad entry ends the whole batch, as on the platform: the caller gets NULL.
    if (!window || !same_parent) {
        abandon(handle);
        return platform::fail<HDWP>(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    }
    batch->entries.push_back({window, insert_after, x, y, cx, cy, flags});
    return handle;
}

BOOL EndDeferWindowPos(HDWP handle) {
    const auto batch = batch_of(handle);
    if (!batch) return platform::fail(ERROR_INVALID_HANDLE);
    // The handle stops resolving before the first window moves, so nothing can be added through it
    // while the batch is applied. The local shared pointer keeps the entries valid for the loop.
    abandon(handle);
    // Entries are applied in the order they were added. A window destroyed in the meantime is
    // skipped, and the call still returns TRUE.
    for (const auto& e : batch->entries)
        if (IsWindow(e.window->handle))
            user::set_window_pos(*e.window, e.insert_after, e.x, e.y, e.cx, e.cy, e.flags);
    return TRUE;
}
