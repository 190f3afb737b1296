// PNG pictures of surfaces and of what a DC draws on.
#pragma once

#include "gdi/icon/png_writer.h"
#include "gdi/surface.h"

#include <platform/win32/types.h>

#include <string>

namespace platform::gdi {

// A surface of any layout as a PNG. Call with the drawing lock held.
std::optional<std::vector<std::uint8_t>> encode_png(const Surface& surface);

// The whole surface the DC draws on (a memory DC's selected bitmap, a window DC's window
// surface), written as write_png writes. False for an invalid DC or a failed write.
bool write_png(const std::string& path, HDC dc);

} // namespace platform::gdi
