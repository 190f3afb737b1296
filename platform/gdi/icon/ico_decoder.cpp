/*
 * Turns the bytes of icon and cursor images into top-down 32-bit pixels and a one-byte-per-pixel
 * mask. Single images and whole files go through the same header check, which works out where the
 * colour table, colour rows and mask rows start and makes sure they fit, so the pixel loops index
 * without further tests. For a file, the directory is read first, one entry is chosen by size and
 * depth, and that entry is decoded and then scaled if a size was asked for.
 */
#include "gdi/icon/ico_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace platform::gdi {

namespace {

// Larger images than this are refused, so a forged header cannot ask for gigabytes.
constexpr int max_side = 1024;
constexpr int standard_size = 32;
constexpr std::uint32_t info_header_size = 40;
constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;

// Little-endian, with no bounds test: the caller must already know that at + 1 lies inside the
// span.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened before its shift, since a byte of 0x80 or more moved up 24 places would not
// fit a signed int.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int32_t s32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int32_t>(u32(b, at));
}

// Rows are padded to a multiple of 4 bytes: at 1 bit, 32 pixels take 63 / 32 * 4 = 4 bytes and 33
// pixels take 64 / 32 * 4 = 8.
std::size_t row_bytes(int width, int bits) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// What the header of an image says, once it has been checked against the bytes present.
struct Layout {
    int width;
    int height;
    int bits;
    // The offsets count from the first byte of the header, not from the start of a file.
    std::size_t colours_at;
    std::size_t colour_count;
    std::size_t pixels_at;
    std::size_t mask_at;
};

std::optional<Layout> layout_of(std::span<const std::uint8_t> b) {
    if (b.size() < info_header_size) return std::nullopt;
    const std::uint32_t header_size = u32(b, 0);
    const std::int32_t width = s32(b, 4);
    const std::int32_t double_height = s32(b, 8);
    const int bits = u16(b, 14);
    const std::uint32_t compression = u32(b, 16);
    const std::uint32_t colours_used = u32(b, 32);
    // A longer header is accepted: only its first 40 bytes are read, and the colour table begins
    // after the size it states.
    if (header_size < info_header_size || header_size > b.size()) return std::nullopt;
    if (width <= 0 || width > max_side) return std::nullopt;
    // The stored height counts colour and mask rows together, so 64 means an image of 32 rows. Odd
    // totals cannot be halved, and negative (top-down) heights are refused.
    if (double_height <= 0 || double_height % 2 != 0 || double_height / 2 > max_side)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    if (compression != 0) return std::nullopt;

    Layout l{};
    l.width = width;
    l.height = double_height / 2;
    l.bits = bits;
    l.colours_at = header_size;
    if (bits <= 8) {
        // At 8 bits a table may be cut short to, say, 16 colours; a count of 0 or of 256 and above
        // means the full 256.
        const std::size_t full = std::size_t{1} << bits;
        l.colour_count = colours_used != 0 && colours_used < full ? colours_used : full;
    }
    // A deeper image may still carry a table (a palette hint): its rows follow it.
    const std::size_t table = bits <= 8 ? l.colour_count : colours_used;
    // For 32x32 at 4 bits with a 40-byte header and 16 colours, pixels start at 40 + 64 = 104, the
    // mask at 104 + 16 * 32 = 616, and the data ends at 616 + 4 * 32 = 744.
    l.pixels_at = l.colours_at + 4 * table;
    l.mask_at = l.pixels_at + row_bytes(l.width, bits) * static_cast<std::size_t>(l.height);
    const std::size_t end = l.mask_at + row_bytes(l.width, 1) * static_cast<std::size_t>(l.height);
    if (end > b.size()) return std::nullopt;
    return l;
}

// The value of pixel x in a row of `bits` bits per pixel, most significant bits leftmost.
std::uint32_t index_at(const std::uint8_t* row, int x, int bits) {
    const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
    const std::uint8_t byte = row[bit / 8];
    // The depths used here (1, 4, 8) divide 8, so a pixel never straddles two bytes. Pixel 2 at 4
    // bits starts at bit 8: byte 1, shift 4, the high half; pixel 3 has shift 0, the low half.
    const unsigned shift = 8 - bits - bit % 8;
    return (byte >> shift) & ((1u << bits) - 1);
}

} // namespace

std::optional<IconImage> decode_icon_image(std::span<const std::uint8_t> bytes) {
    const auto layout = layout_of(bytes);
    if (!layout) return std::nullopt;
    const Layout& l = *layout;

    std::vector<std::uint32_t> palette(l.colour_count);
    for (std::size_t i = 0; i < l.colour_count; ++i)
        palette[i] = 0xFF000000u | (u32(bytes, l.colours_at + 4 * i) & 0x00FFFFFFu);

    IconImage image;
    image.width = l.width;
    image.height = l.height;
    image.bits = l.bits;
    // The centre is only a default; the cursor and file decoders below overwrite it with the
    // stored hot spot.
    image.hot_x = l.width / 2;
    image.hot_y = l.height / 2;
    const auto count = static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height);
    image.pixels.resize(count);
    image.mask.resize(count);

    const std::size_t stride = row_bytes(l.width, l.bits);
    const std::size_t mask_stride = row_bytes(l.width, 1);
    // Collects the OR of the alpha bytes, so one non-zero byte anywhere marks the whole image as
    // having alpha.
    std::uint32_t alpha_seen = 0;
    for (int y = 0; y < l.height; ++y) {
        // Rows are stored bottom-up.
        const auto stored = static_cast<std::size_t>(l.height - 1 - y);
        const std::uint8_t* row = bytes.data() + l.pixels_at + stored * stride;
        const std::uint8_t* mask_row = bytes.data() + l.mask_at + stored * mask_stride;
        for (int x = 0; x < l.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(l.width) +
                                  static_cast<std::size_t>(x);
            std::uint32_t argb;
            if (l.bits <= 8) {
                const std::uint32_t index = index_at(row, x, l.bits);
                // A shortened table can leave an index without a colour, such as 200 with 16
                // entries; it becomes opaque black.
                argb = index < palette.size() ? palette[index] : 0xFF000000u;
            } else {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (l.bits / 8);
                const std::uint32_t alpha = l.bits == 32 ? p[3] : 0xFFu;
                argb = (alpha << 24) | (static_cast<std::uint32_t>(p[2]) << 16) |
                       (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
                if (l.bits == 32) alpha_seen |= alpha;
            }
            image.pixels[i] = argb;
            image.mask[i] = static_cast<std::uint8_t>(index_at(mask_row, x, 1));
        }
    }
    image.has_alpha = l.bits == 32 && alpha_seen != 0;
    // A 32-bit image without alpha is an opaque one whose fourth byte is padding.
    if (l.bits == 32 && !image.has_alpha)
        for (auto& p : image.pixels) p |= 0xFF000000u;
    return image;
}

std::optional<IconImage> decode_cursor_image(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return std::nullopt;
    auto image = decode_icon_image(bytes.subspan(4));
    if (!image) return std::nullopt;
    image->cursor = true;
    // A hot spot outside the image is pulled to its edge: 40 in a 32-pixel-wide cursor becomes 31.
    image->hot_x = std::min<int>(u16(bytes, 0), image->width - 1);
    image->hot_y = std::min<int>(u16(bytes, 2), image->height - 1);
    return image;
}

std::optional<std::vector<IcoEntry>> read_ico_directory(std::span<const std::uint8_t> file) {
    if (file.size() < directory_size) return std::nullopt;
    const std::uint16_t reserved = u16(file, 0);
    const std::uint16_t type = u16(file, 2);
    const std::size_t count = u16(file, 4);
    if (reserved != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
    // The whole entry list must fit before the loop starts, because the reads inside it are
    // unchecked.
    if (directory_size + count * entry_size > file.size()) return std::nullopt;

    std::vector<IcoEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = directory_size + i * entry_size;
        const std::uint32_t size = u32(file, at + 8);
        const std::uint32_t offset = u32(file, at + 12);
        // The size is compared with what remains after the offset, because a 32-bit sum could
        // wrap: offset 900 plus size 0xFFFFFFF0 gives 884 and would pass in a 1000-byte file.
        if (offset > file.size() || size > file.size() - offset) continue;
        const auto data = file.subspan(offset, size);
        const auto layout = layout_of(data);
        if (!layout) continue;
        IcoEntry entry;
        // Size and depth come from the image header; the directory's own values for them are not
        // consulted.
        entry.width = layout->width;
        entry.height = layout->height;
        entry.bits = layout->bits;
        if (type == 2) {
            // A cursor's directory keeps the hot spot where an icon's keeps planes and depth.
            entry.hot_x = std::min<int>(u16(file, at + 4), layout->width - 1);
            entry.hot_y = std::min<int>(u16(file, at + 6), layout->height - 1);
        } else {
            entry.hot_x = layout->width / 2;
            entry.hot_y = layout->height / 2;
        }
        // This is a view into the caller's bytes, which must outlive the returned entries.
        entry.data = data;
        entries.push_back(entry);
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

// The list must not be empty, and the reference is valid only as long as the vector. Asked for
// 40x40, entries of 32x32 and 48x48 are both 16 away, so the negated area (-2304 against -1024)
// picks 48x48.
const IcoEntry& best_entry(const std::vector<IcoEntry>& entries, int width, int height) {
    const int want_w = width > 0 ? width : standard_size;
    const int want_h = height > 0 ? height : standard_size;
    // Nearest size first; between equally near ones the larger (shrinking loses less than
    // enlarging), then the deeper colour, then the first listed.
    auto key = [&](const IcoEntry& e) {
        return std::tuple(std::abs(e.width - want_w) + std::abs(e.height - want_h),
                          -(e.width * e.height), -e.bits);
    };
    return *std::min_element(entries.begin(), entries.end(),
                             [&](const IcoEntry& a, const IcoEntry& b) { return key(a) < key(b); });
}

std::optional<IconImage> decode_ico(std::span<const std::uint8_t> file, int width, int height) {
    const auto entries = read_ico_directory(file);
    if (!entries) return std::nullopt;
    const IcoEntry& entry = best_entry(*entries, width, height);
    auto image = decode_icon_image(entry.data);
    if (!image) return std::nullopt;
    // The image decoder put the hot spot at the centre and knows nothing of the file type, so both
    // are set here, before scaling moves the hot spot.
    image->hot_x = entry.hot_x;
    image->hot_y = entry.hot_y;
    image->cursor = u16(file, 2) == 2;
    if (width <= 0 && height <= 0) return image;
    // If just one side was requested, the other keeps the chosen image's own length.
    return scaled(*image, width > 0 ? width : image->width, height > 0 ? height : image->height);
}

} // namespace platform::gdi
