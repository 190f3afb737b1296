// X errors about windows that are already gone. A window of ours can be destroyed while a
// request naming it is still on its way (a box closed just as the focus moves, an event sent
// to it), and Xlib's default handler ends the program on any error.
#pragma once

namespace platform::backend {

// On the X11 video driver: errors naming a window that no longer exists are ignored; every
// other error still goes to the handler that was in place.
void tolerate_gone_windows();

} // namespace platform::backend
