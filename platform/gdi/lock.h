// The drawing lock. Every GDI call holds it while it reads or changes DCs, GDI objects or
// pixels, so threads that draw (a worker's message box, the main thread's dialog) and the
// backend that presents a window's surface never race. One lock keeps the layer free of lock
// ordering between DCs, objects and surfaces; drawing is short, so it is rarely contended.
// It is recursive: a GDI call made while holding it (a renderer calling FillRect) is fine.
// Holding it marks the thread as inside the layer, so TerminateThread never freezes a thread
// that holds it.
#pragma once

#include <mutex>

#include "kernel/layer_scope.h"

namespace platform::gdi {

std::recursive_mutex& drawing_mutex();

class DrawingLock {
public:
    DrawingLock() : lock_(drawing_mutex()) {}
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;

private:
    // Entered before the mutex is taken and left after it is released.
    kernel::LayerScope scope_;
    std::unique_lock<std::recursive_mutex> lock_;
};

[[nodiscard]] inline DrawingLock lock_drawing() { return DrawingLock(); }

} // namespace platform::gdi
