// A hook for the next window the calling thread creates: it runs once the window exists and
// before the window gets its first message, so a class library can attach its object to the
// window and have the creation messages go through the object.
#pragma once

#include <platform/win32/types.h>

namespace platform::user {

using CreationHook = void (*)(HWND window, void* context);

// Arms the hook for this thread's next window; null disarms it. The hook is disarmed before
// it runs, so windows it creates do not see it.
void set_creation_hook(CreationHook hook, void* context);

// Called by window creation.
void run_creation_hook(HWND window);

} // namespace platform::user
