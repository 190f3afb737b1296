// The parts of CWnd that the class library's own machinery calls.
#pragma once

#include <platform/afx/CWnd.h>

#include "afx/message_dispatch.h"

namespace platform::afx {

struct WndInternals {
    // Runs the object's WindowProc with the message recorded as the thread's current one.
    static LRESULT call_window_proc(CWnd& wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the first entry of the object's map chain for `key`; false when none handled it.
    static BOOL dispatch(CWnd& wnd, UINT key, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        const AFX_MSGMAP_ENTRY* entry = find_window_entry(wnd.GetMessageMap(), key);
        return entry ? entry->pfn(wnd, message, wParam, lParam, result) : FALSE;
    }
};

} // namespace platform::afx
