/*
 * Resolves window handles to windows and builds the two roots of the window tree. Lookups from any
 * thread go through one handle table, whose first use also installs the layer's hooks. For a
 * thread's own windows a per-thread cache sits in front of it, filled on a miss and cleared by
 * forget_own_window. The roots are made on first use and entered in the same table.
 */
#include "user/window/windows.h"

#include <array>
#include <cstdint>

#include <platform/win32/gdi.h>
#include <platform/win32/kernel.h>

#include "user/input/input_stage.h"
#include "user/paint/window_dc.h"
#include "user/queue/thread_queues.h"
#include "user/window/destroy.h"
#include "user/window/window_class.h"

namespace platform::user {

namespace {

constexpr unsigned window_tag = 3;

} // namespace

kernel::HandleTable& window_handles() {
    static auto* table = [] {
        // A thread's windows go when its queue does, window DCs and input come from this
        // layer; no window exists before this table.
        on_queue_end(&destroy_windows_of_ended_thread);
        install_window_dc_hooks();
        install_input_stage();
        // Never deleted, so lookups during static destruction at exit still find a table.
        return new kernel::HandleTable(window_tag);
    }();
    return *table;
}

std::mutex& window_mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::shared_ptr<Window> window_of(HWND handle) {
    kernel::LayerScope scope;
    return window_handles().get<Window>(handle);
}

std::shared_ptr<Window> checked_window(HWND handle) {
    auto window = window_of(handle);
    if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

thread_local std::array<detail::OwnWindowEntry, detail::own_window_slots> detail::own_windows{};

Window* detail::own_window_lookup(HWND handle) {
    const std::shared_ptr<Window> window = window_of(handle);
    if (!window || window->thread_id != GetCurrentThreadId()) return nullptr;
    // The entry holds a plain pointer and no share, so it must be dropped before the window goes.
    // Handles 0x10 and 0x410 both map to slot 1; the later lookup overwrites the earlier entry.
    own_windows[own_window_slot(handle)] = OwnWindowEntry{handle, window.get()};
    return window.get();
}

void forget_own_window(HWND handle) {
    detail::OwnWindowEntry& entry = detail::own_windows[detail::own_window_slot(handle)];
    // Another window's handle may have taken the slot since; its entry stays.
    if (entry.handle == handle) entry = detail::OwnWindowEntry{};
}

namespace {

// A root of the tree, kept by the handle table for the life of the process.
Window* make_root(const char* class_name, DWORD style, RECT rect) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = class_name;
    auto window = std::make_shared<Window>(std::move(cls), 0, nullptr);
    window->style = style;
    window->rect = window->client = rect;
    window->stage = Window::Stage::live;
    window->handle = static_cast<HWND>(window_handles().insert(window));
    return window.get();
}

} // namespace

Window& desktop() {
    // The screen size is read once, on the first call.
    static Window* root = make_root("#32769", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                    RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    return *root;
}

Window& message_root() {
    static Window* root = make_root("Message", WS_POPUP, RECT{0, 0, 0, 0});
    return *root;
}

} // namespace platform::user
