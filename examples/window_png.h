// A window's own pixels, frame included, as a PNG file.
#pragma once

#include <string>

#include <platform/win32.h>

// False when the window has no pixels to give or the file cannot be written (then no file
// is left behind).
bool save_window_png(HWND window, const std::string& path);
