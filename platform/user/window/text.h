// A window's text, as WM_SETTEXT / WM_GETTEXT and GetWindowText see it.
#pragma once

#include <string>

#include <platform/win32/types.h>

#include "user/window/window.h"

namespace platform::user {

void set_text(Window& window, LPCSTR text);
std::string text_of(const Window& window);
// Copies at most size - 1 characters and a NUL; returns the count copied.
int copy_text(const std::string& text, LPSTR buffer, int size);

} // namespace platform::user
