// A window class of the test program by name, registered at its first use.
#pragma once

#include <platform/win32.h>

namespace test_support {

inline const char* window_class(const char* name, WNDPROC procedure = &::DefWindowProcA) {
    WNDCLASSA existing{};
    if (!::GetClassInfoA(nullptr, name, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = procedure;
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    }
    return name;
}

} // namespace test_support
