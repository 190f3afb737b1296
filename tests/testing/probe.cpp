/*
 * Creates the test window and routes its messages. The constructor hands its own address to
 * CreateWindowExA, the window procedure stores it with the window at WM_NCCREATE, and later
 * messages find the Probe through it. Each is recorded under the mutex, offered to the handler,
 * and otherwise painted or given the default treatment. Windows without a Probe go straight to the
 * default.
 */
#include "probe.h"

#include <algorithm>

const char* Probe::class_name() {
    // A static's initializer runs once even when threads race, so probes may be created on several
    // threads.
    static const char* name = [] {
        WNDCLASSA cls{};
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = &Probe::procedure;
        cls.lpszClassName = "TestingProbe";
        RegisterClassA(&cls);
        return "TestingProbe";
    }();
    return name;
}

HWND create_probe_child(HWND parent, int id, const char* text, RECT rect, DWORD style) {
    // For a child window the menu argument carries its id.
    return CreateWindowExA(0, Probe::class_name(), text, style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

Probe::Probe(RECT rect, DWORD style, COLORREF fill, const char* title, HWND parent)
    : fill_(fill) {
    handle_ = CreateWindowExA(0, class_name(), title, style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                              nullptr, this);
}

Probe::~Probe() {
    // The window may be gone already, for instance destroyed along with its parent.
    if (IsWindow(handle_)) DestroyWindow(handle_);
}

std::vector<Received> Probe::received(const std::vector<UINT>& kinds) const {
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    std::copy_if(received_.begin(), received_.end(), std::back_inserter(out), [&](const Received& r) {
        return std::find(kinds.begin(), kinds.end(), r.message) != kinds.end();
    });
    return out;
}

void Probe::forget() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

LRESULT CALLBACK Probe::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* probe = reinterpret_cast<Probe*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!probe) return DefWindowProcA(window, message, wparam, lparam);
    {
        // The lock ends before the handler runs: a handler may open a message box, whose loop can
        // bring further messages here, and the mutex is not recursive.
        std::lock_guard lock(probe->mutex_);
        probe->received_.push_back({message, wparam, lparam});
    }
    if (probe->handler_)
        if (const auto answer = probe->handler_(message, wparam, lparam)) return *answer;
    switch (message) {
    // Claims the background as erased; WM_PAINT fills it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        const HBRUSH brush = CreateSolidBrush(probe->fill_);
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    // The last message a window gets; clearing the pointer cuts its tie to the Probe.
    case WM_NCDESTROY: SetWindowLongPtrA(window, GWLP_USERDATA, 0); break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
