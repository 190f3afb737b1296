// The class library's map from menu handles to CMenu objects: the object that owns a handle
// (found from any thread), else the calling thread's temporary one, which owns nothing and
// lives until DeleteTempMap or the thread's end.
#pragma once

#include <platform/win32/types.h>

class CMenu;

namespace platform::afx {

void add_permanent(HMENU handle, CMenu* menu);
// Only the object that registered a handle takes it out again.
void remove_permanent(HMENU handle, const CMenu* menu);

CMenu* menu_object(HMENU handle);
void free_temporary_menus();

} // namespace platform::afx
