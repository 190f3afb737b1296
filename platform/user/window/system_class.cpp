/*
 * Registers a window class from a short description, once for each flag, however many threads ask.
 */
#include "user/window/system_class.h"

#include <platform/win32/resource.h>

namespace platform::user {

void register_system_class(std::once_flag& once, const SystemClass& cls) {
    // Threads that arrive during the first registration wait here until it has finished.
    std::call_once(once, [&cls] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = cls.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = cls.procedure;
        wc.cbWndExtra = cls.window_bytes;
        wc.hCursor = cls.cursor ? LoadCursorA(nullptr, cls.cursor) : nullptr;
        wc.lpszClassName = cls.name;
        RegisterClassExA(&wc);
    });
}

} // namespace platform::user
