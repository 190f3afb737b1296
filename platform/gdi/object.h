// The base of every GDI object a handle can name (bitmaps, brushes, pens, fonts, regions),
// and the GDI handle table they and the DCs live in.
#pragma once

#include <memory>

#include <platform/win32/types.h>

#include "kernel/handle_table.h"

namespace platform::gdi {

class GdiObject : public kernel::Object {
public:
    // OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN, OBJ_FONT or OBJ_REGION.
    virtual DWORD type() const = 0;

    // Stock objects are never deleted; DeleteObject on them succeeds and does nothing.
    bool stock = false;
    // How many DCs hold the object selected, and whether DeleteObject came while they did.
    // Both are changed under the drawing lock.
    int selections = 0;
    bool delete_pending = false;
};

// The one table of DCs and GDI objects (tag 2). Lives until the process ends.
kernel::HandleTable& handles();

// Registers an object and returns its handle as the wanted handle type (null if the table
// is full).
template <class Handle>
Handle insert_handle(std::shared_ptr<kernel::Object> object) {
    return static_cast<Handle>(handles().insert(std::move(object)));
}

template <class T>
std::shared_ptr<T> lookup(const void* handle) {
    return handles().get<T>(handle);
}

} // namespace platform::gdi
