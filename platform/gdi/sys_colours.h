// The system colours: the classic "Windows Standard" scheme, replaceable at run time.
#pragma once

#include <platform/win32/gdi.h>

namespace platform::gdi {

constexpr int sys_colour_count = COLOR_MENUBAR + 1;

bool is_sys_colour(int index);
// The colour of a valid index; 0 otherwise.
COLORREF sys_colour(int index);
// The shared brush of a system colour (it follows later scheme changes); null if invalid.
HBRUSH sys_colour_brush(int index);
void set_sys_colour(int index, COLORREF colour);

// Called after SetSysColors has changed the scheme, outside the drawing lock. The window
// layer sets it to send WM_SYSCOLORCHANGE to the top-level windows.
using SysColourChangeHook = void (*)();
void set_sys_colour_change_hook(SysColourChangeHook hook);
void notify_sys_colour_change();

} // namespace platform::gdi
