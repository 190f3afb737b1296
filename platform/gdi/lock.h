// The drawing lock. Every GDI call holds it while it reads or changes DCs, GDI objects or
// pixels, so threads that draw (a worker's message box, the main thread's dialog) and the
// backend that presents a window's surface never race. One lock keeps the layer free of lock
// ordering between DCs, objects and surfaces; drawing is short, so it is rarely contended.
// It is recursive: a GDI call made while holding it (a renderer calling FillRect) is fine.
#pragma once

#include <mutex>

namespace platform::gdi {

std::recursive_mutex& drawing_mutex();

[[nodiscard]] inline std::unique_lock<std::recursive_mutex> lock_drawing() {
    return std::unique_lock(drawing_mutex());
}

} // namespace platform::gdi
