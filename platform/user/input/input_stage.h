// The input stage: raw mouse and keyboard events from the backend (or SendInput) become input
// of the thread that owns the window concerned: the capture window, else the window under the
// cursor for the mouse, and the foreground window's thread for the keyboard. The messages
// themselves are made on that thread (user/input/cook.h).
#pragma once

#include "backend/backend.h"
#include "user/input/raw_input.h"

namespace platform::user {

// Delivers one event; any thread, including the backend's own (which has no queue).
void deliver_input(const backend::InputEvent& event);

// Mouse input a thread found to be another's (the capture or the window under the pointer
// changed hands while it was queued) is routed again as things are now; false, and nothing
// done, when it was passed on before.
bool pass_on_input(RawInput input);

// Connects the stage to the backend; done once, before the first window exists.
void install_input_stage();

// TrackMouseEvent's TME_LEAVE: WM_MOUSELEAVE is posted to `window` once the cursor leaves its
// client area. Null cancels; the current one is returned by tracked_window().
void track_leave(HWND window);
HWND tracked_window();
// Posts WM_MOUSELEAVE to the tracked window if the cursor, at `screen`, is no longer over
// its client area (or over `over`, when given); ends the tracking if so.
void check_leave(POINT screen, HWND over);

} // namespace platform::user
