// What the layer hands a backend, built in one line for the tests.
#pragma once

#include "backend/backend.h"

namespace backend_tests {

using platform::backend::CursorImage;
using platform::backend::WindowDescription;
using platform::backend::WindowId;
using platform::backend::WindowKind;

// Sets the id alone; the other fields keep the defaults CursorImage gives them.
inline CursorImage system_cursor(UINT id) {
    CursorImage cursor;
    cursor.system_id = id;
    return cursor;
}

// The frame's right and bottom are exclusive: {10, 10, 60, 60} is 50 by 50. A null owner means the
// window is unowned. The fixed title gives a renaming test something to change.
inline WindowDescription window_of(WindowId id, RECT frame, WindowId owner = nullptr,
                                   WindowKind kind = WindowKind::normal, bool topmost = false) {
    WindowDescription description;
    description.id = id;
    description.owner = owner;
    description.frame = frame;
    description.title = "w";
    description.kind = kind;
    description.topmost = topmost;
    return description;
}

} // namespace backend_tests
