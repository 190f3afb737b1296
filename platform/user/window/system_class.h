// The system's own window classes (BUTTON, STATIC, the tooltip and popup-menu classes):
// registered once per process, global, on first use.
#pragma once

#include <mutex>

#include <platform/win32/window.h>

namespace platform::user {

struct SystemClass {
    LPCSTR name;
    WNDPROC procedure;
    UINT style = 0;       // CS_GLOBALCLASS is always added
    int window_bytes = 0;
    LPCSTR cursor = nullptr; // a system cursor id (IDC_ARROW), or none
};

// Registers the class the first time `once` is passed; later calls do nothing.
void register_system_class(std::once_flag& once, const SystemClass& cls);

} // namespace platform::user
