// Raster operations between DCs and pattern fills, in logical coordinates of the destination.
// Pixels are combined as the destination stores them: the source and the pattern are first
// converted into destination values:
//   - monochrome to anything else: 0 bits take the destination DC's text colour, 1 bits its
//     background colour (a monochrome pattern brush the same way);
//   - anything else to monochrome: pixels equal to the source DC's background colour become 1
//     (white), all others 0;
//   - otherwise by colour (nearest table entry for an indexed destination), or bit for bit when
//     both have the same layout.
// The caller holds the drawing lock.
#pragma once

#include <cstdint>

#include <platform/win32/types.h>

#include "gdi/brush.h"
#include "gdi/dc.h"

namespace platform::gdi {

// Both return false only for a missing source that the operation needs.
bool bit_blt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext* src, int src_x,
             int src_y, DWORD rop);
// Negative extents mirror; every stretch mode samples the nearest source pixel.
bool stretch_blt(DeviceContext& dst, int x, int y, int width, int height, DeviceContext* src,
                 int src_x, int src_y, int src_width, int src_height, DWORD rop);

// Combines a logical rectangle of the DC with a brush (nothing for a hollow brush) or a solid
// colour, by a ROP3 index that uses no source.
void fill_with_brush(DeviceContext& dc, const RECT& logical, const Brush& brush,
                     std::uint8_t rop_index);
void fill_with_colour(DeviceContext& dc, const RECT& logical, COLORREF colour,
                      std::uint8_t rop_index);

} // namespace platform::gdi
