// Decoding of icon and cursor data from bytes: .ico / .cur files, and the single images they
// hold (the format icon resources use). Malformed input gives nullopt, never a partial image.
#pragma once

#include "gdi/icon/icon_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::gdi {

// One image listed in a file's directory, with the size and depth its own header gives.
struct IcoEntry {
    int width = 0;
    int height = 0;
    int bits = 0;
    int hot_x = 0;  // cursors only
    int hot_y = 0;
    std::span<const std::uint8_t> data;
};

// A device-independent icon image: BITMAPINFOHEADER (its height counts colour and mask rows),
// colour table, colour rows and AND-mask rows, both bottom-up. 1, 4, 8, 24 and 32 bits.
std::optional<IconImage> decode_icon_image(std::span<const std::uint8_t> bytes);

// A cursor resource image: the hot spot (two 16-bit words), then an icon image.
std::optional<IconImage> decode_cursor_image(std::span<const std::uint8_t> bytes);

// The directory of an .ico (type 1) or .cur (type 2) file. Entries whose image cannot be read
// (compressed ones among them) are left out; nullopt when the directory itself is malformed
// or lists no readable image.
std::optional<std::vector<IcoEntry>> read_ico_directory(std::span<const std::uint8_t> file);

// The entry that suits a width x height request best (0 means the standard 32 pixels).
const IcoEntry& best_entry(const std::vector<IcoEntry>& entries, int width, int height);

// The best image of a file, decoded and, for a non-zero request, scaled to exactly that size.
std::optional<IconImage> decode_ico(std::span<const std::uint8_t> file, int width = 0,
                                    int height = 0);

} // namespace platform::gdi
