// Bitmap resources: a device-independent bitmap (header, colour table, rows) made into a
// GDI bitmap.
#pragma once

#include <platform/win32/types.h>

#include <cstdint>
#include <span>

namespace platform::user::resources {

// A device-dependent bitmap in the screen format, or with LR_CREATEDIBSECTION a DIB section;
// cx and cy other than 0 stretch it. Uncompressed 1, 4, 8, 24 and 32 bits per pixel, with a
// BITMAPINFOHEADER (or later) or a BITMAPCOREHEADER. NULL with ERROR_INVALID_DATA when the
// bytes are not such a bitmap. The rows follow the colour table, or start at `rows_at` when
// that is further on (a file's pixel offset may leave a gap).
HBITMAP bitmap_from_dib(std::span<const std::uint8_t> dib, int cx, int cy, UINT flags, std::size_t rows_at = 0);

} // namespace platform::user::resources
