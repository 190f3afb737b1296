// The class library's maps from GDI handles to wrapper objects. Permanent wrappers (objects
// that Attach made own a handle) are found from any thread; temporary wrappers (made by
// FromHandle for a handle without one) belong to the thread that asked and are freed at its
// next idle time or when it ends.
#pragma once

#include <memory>

#include <platform/win32/types.h>

class CDC;
class CGdiObject;

namespace platform::afx {

void add_permanent(HDC hdc, CDC* dc);
void remove_permanent(HDC hdc, const CDC* dc);
void add_permanent(HGDIOBJ handle, CGdiObject* object);
void remove_permanent(HGDIOBJ handle, const CGdiObject* object);

// The permanent wrapper, else the calling thread's temporary one, made by `make` if needed.
CDC* find_or_make(HDC hdc, std::unique_ptr<CDC> (*make)());
CGdiObject* find_or_make(HGDIOBJ handle, bool (*fits)(const CGdiObject&),
                         std::unique_ptr<CGdiObject> (*make)());

void free_temporary_dcs();
void free_temporary_objects();

} // namespace platform::afx
