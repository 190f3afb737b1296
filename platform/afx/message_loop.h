// The pieces every message loop of the class library shares: the application's Run, modal
// loops, and loops on threads without an application object.
#pragma once

#include <functional>

#include <platform/win32/messages.h>

namespace platform::afx {

// Translates and dispatches a retrieved message unless pre_translate claims it.
void deliver(MSG& msg, const std::function<BOOL(MSG*)>& pre_translate);

// Gets one message on the calling thread, gives it the thread's PreTranslateMessage chain
// (the application's on its own thread) and delivers it. False on WM_QUIT, which it leaves
// in msg.
bool pump_message(MSG& msg);

// Whether a message ends an idle period: repeated mouse moves and paint do not.
bool restarts_idle(const MSG& msg);

// Idle-time clean-up: the calling thread's temporary wrapper objects (windows, DCs, GDI
// objects, menus), unless a class-library handler is running on the thread.
void free_temporaries();

} // namespace platform::afx
