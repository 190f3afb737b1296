#include "afx/message_loop.h"

#include <platform/afx/CDC.h>
#include <platform/afx/CGdiObject.h>
#include <platform/afx/CMenu.h>
#include <platform/afx/CWinApp.h>
#include <platform/afx/CWnd.h>

#include "afx/thread_state.h"

namespace platform::afx {

void deliver(MSG& msg, const std::function<BOOL(MSG*)>& pre_translate) {
    // The modal loop's own idle poke is for the loop, not for a window.
    if (msg.message == WM_KICKIDLE || pre_translate(&msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

bool pump_message(MSG& msg) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_nThreadID == ::GetCurrentThreadId()) {
        const bool more = app->PumpMessage();
        msg = app->m_msgCur;
        return more;
    }
    if (!::GetMessageA(&msg, nullptr, 0, 0)) return false;
    deliver(msg, [](MSG* m) { return CWnd::WalkPreTranslateTree(nullptr, m); });
    return true;
}

bool restarts_idle(const MSG& msg) {
    thread_local POINT last_point{-1, -1};
    thread_local UINT last_message = 0;
    constexpr UINT system_timer = 0x0118;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        const bool same = msg.message == last_message && msg.pt.x == last_point.x && msg.pt.y == last_point.y;
        last_point = msg.pt;
        last_message = msg.message;
        return !same;
    }
    return msg.message != WM_PAINT && msg.message != system_timer;
}

void free_temporaries() {
    // A handler running on this thread, or a modal loop nested in one, may still hold some.
    if (thread_state().depth > 0) return;
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CMenu::DeleteTempMap();
}

} // namespace platform::afx
