// A window: its class and procedure, styles, place in the tree, geometry and paint state.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <platform/win32/window.h>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "kernel/handle_table.h"
#include "user/queue/message_queue.h"
#include "user/window/window_class.h"

namespace platform::user {

// One scroll bar's numbers, as SetScrollInfo left them.
struct ScrollBar {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
};

class Window final : public kernel::Object {
public:
    Window(std::shared_ptr<WindowClass> window_class, DWORD thread_id,
           std::shared_ptr<MessageQueue> queue);
    ~Window() override;

    const std::shared_ptr<WindowClass> window_class;
    const DWORD thread_id;
    // Null only for the desktop, which belongs to no thread.
    const std::shared_ptr<MessageQueue> queue;
    HWND handle = nullptr; // set once, when the window enters the handle table

    std::atomic<WNDPROC> procedure{nullptr};
    // Set when the window's last message has gone out; posting to it fails from then on.
    std::atomic<bool> gone{false};

    // --- Guarded by the window lock ------------------------------------------------------------
    enum class Stage { creating, live, destroying };
    Stage stage = Stage::creating;
    DWORD style = 0;
    DWORD ex_style = 0;
    LONG_PTR id = 0; // a child's control id; a top-level window's menu
    LONG_PTR user_data = 0;
    HINSTANCE instance = nullptr;
    std::string text;
    std::vector<BYTE> extra;

    Window* parent = nullptr; // the desktop for top-level windows; null for the desktop
    Window* owner = nullptr;
    std::vector<std::shared_ptr<Window>> children; // the top of the z-order first

    // Both in the parent's client coordinates (the screen's for top-level windows).
    RECT rect{};
    RECT client{};
    // Where a minimized or maximized window goes back to, in the same coordinates.
    RECT normal_rect{};
    POINT minimized_position{-1, -1};
    POINT maximized_position{-1, -1};

    ScrollBar horizontal_bar;
    ScrollBar vertical_bar;

    HICON big_icon = nullptr;
    HICON small_icon = nullptr;

    // Painting: the part of the client area that needs it (client coordinates), whether
    // BeginPaint must erase it first, and whether the non-client area needs drawing.
    gdi::Region update;
    bool erase_pending = false;
    bool frame_pending = false;

    // A top-level window's pixels, the whole window (children draw into their top-level
    // window's surface). The pointer is guarded by the window lock, the pixels by the
    // drawing lock.
    std::shared_ptr<gdi::Surface> surface;

    bool is_child() const { return (style & WS_CHILD) != 0; }
    bool visible() const { return (style & WS_VISIBLE) != 0; }
};

} // namespace platform::user
