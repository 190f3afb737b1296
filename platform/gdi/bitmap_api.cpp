// The bitmap calls: device-dependent bitmaps, compatible bitmaps, DIB sections, colour tables.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include <platform/win32/gdi.h>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/lock.h"
#include "kernel/fail.h"

using platform::gdi::Bitmap;
using platform::gdi::lock_drawing;
using platform::gdi::Rgb;
using platform::gdi::Surface;

namespace {

// Gives the surface to a new Bitmap and enters that in the handle table. A null surface is
// reported as lack of memory, so callers can pass on the result of a Surface factory unchecked.
HBITMAP registered(std::shared_ptr<Surface> surface, bool dib_section) {
    if (!surface) return platform::fail<HBITMAP>(ERROR_NOT_ENOUGH_MEMORY);
    HBITMAP handle = platform::gdi::insert_handle<HBITMAP>(
        std::make_shared<Bitmap>(std::move(surface), dib_section));
    return handle ? handle : platform::fail<HBITMAP>(ERROR_NOT_ENOUGH_MEMORY);
}

// Device-dependent bitmaps exchange bits in word-aligned rows, top row first.
std::size_t ddb_row_bytes(int width, int bits) {
    // Rounds the row's bits up to whole 16-bit words, then counts two bytes for each. Ten pixels
    // at 1 bit take 25 / 16 * 2 = 2 bytes; three pixels at 24 bits take 87 / 16 * 2 = 10.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 15) / 16 * 2;
}

// The header sizes of BITMAPINFOHEADER and its successors (V2, V3, V4, V5). The colour table
// or the masks follow the header, so any other size would send the reader elsewhere.
bool known_header_size(DWORD size) {
    static constexpr DWORD sizes[] = {sizeof(BITMAPINFOHEADER), 52, 56, 108, 124};
    return std::find(std::begin(sizes), std::end(sizes), size) != std::end(sizes);
}

// Reads one row of device-dependent bits (1, 24 or 32 bits per pixel) into a surface row.
void load_row(Surface& s, int y, const std::uint8_t* in, int in_bits) {
    for (int x = 0; x < s.width(); ++x) {
        switch (in_bits) {
        // The leftmost pixel is the highest bit of its byte: x = 10 reads bit 5 of in[1].
        case 1: s.set_value(x, y, (in[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 24:
            // The bytes run blue, green, red, so 10 20 30 in hex becomes 0x302010.
            s.set_value(x, y,
                        in[3 * x] | (in[3 * x + 1] << 8) |
                            (static_cast<std::uint32_t>(in[3 * x + 2]) << 16));
            break;
        default: {
            std::uint32_t v;
            // Copied bytewise because the caller's bits need not be aligned for a 32-bit read.
            std::memcpy(&v, in + 4 * x, 4);
            s.set_value(x, y, v);
        }
        }
    }
}

// The surface a compatible bitmap should have: the layout of the bitmap the DC holds, or the
// screen's for a DC that draws elsewhere.
std::shared_ptr<Surface> compatible_surface(const platform::gdi::DeviceContext& dc, int w, int h,
                                            bool& dib_section) {
    // Set before the early returns, all of which yield device-dependent bitmaps; only the last
    // return can make a DIB section.
    dib_section = false;
    const Bitmap* held =
        dc.kind() == platform::gdi::DeviceContext::Kind::memory ? dc.bitmap() : nullptr;
    if (!held) return Surface::screen_format(w, h);
    const Surface& s = held->surface();
    // Monochrome comes first, so it gives a device-dependent bitmap even when the DC holds a
    // monochrome DIB section.
    if (s.is_monochrome()) return Surface::monochrome(w, h);
    // A 32-bit DIB section does not stop here: it goes on to the last line, which keeps its depth,
    // row order and palette.
    if (s.bits() == 32 && !held->is_dib_section()) return Surface::screen_format(w, h);
    dib_section = held->is_dib_section();
    return Surface::dib(w, h, s.bits(), s.is_bottom_up(), s.palette());
}

// The DIB section selected into the DC, provided it has a colour table; nullptr for a bad DC,
// another kind of bitmap or a depth without a table. Both colour table calls begin here, with the
// drawing lock already held.
std::shared_ptr<Bitmap> selected_dib(HDC hdc) {
    auto dc = platform::gdi::dc_from(hdc);
    Bitmap* bitmap = dc ? dc->bitmap() : nullptr;
    if (!bitmap || !bitmap->is_dib_section() || !bitmap->surface().is_indexed()) return nullptr;
    // The DC hands out a plain pointer. Looking its handle up again gives a shared one, which
    // keeps the bitmap alive for the caller after the local DC reference is gone.
    return std::static_pointer_cast<Bitmap>(
        platform::gdi::handles().find(dc->selected_handle(OBJ_BITMAP)));
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (width < 0 || height < 0 || planes != 1 || bits_per_pixel == 0 || bits_per_pixel > 32)
        return platform::fail<HBITMAP>(ERROR_INVALID_PARAMETER);
    auto lock = lock_drawing();
    // A zero extent is no error: as in GDI, it yields a 1 by 1 monochrome bitmap.
    if (width == 0 || height == 0) return registered(Surface::monochrome(1, 1), false);
    const bool mono = bits_per_pixel == 1;
    // Every depth but 1 becomes the screen format, so the bitmap's depth can differ from the one
    // asked for.
    auto surface =
        mono ? Surface::monochrome(width, height) : Surface::screen_format(width, height);
    if (surface && bits) {
        // Colour bits are taken in 24- or 32-bit rows; other colour depths have no table to
        // give them meaning, so they start black.
        const int in_bits = static_cast<int>(bits_per_pixel);
        if (in_bits == 1 || in_bits == 24 || in_bits == 32) {
            const auto* in = static_cast<const std::uint8_t*>(bits);
            const std::size_t row_bytes = ddb_row_bytes(width, in_bits);
            for (int y = 0; y < height; ++y)
                load_row(*surface, y, in + row_bytes * static_cast<std::size_t>(y), in_bits);
        }
    }
    return registered(std::move(surface), false);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    // Locked before the DC is looked up and until the new handle exists, so the layout is read
    // from the DC's bitmap under the same lock that the other calls here take.
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail<HBITMAP>(ERROR_INVALID_HANDLE);
    if (width < 0 || height < 0) return platform::fail<HBITMAP>(ERROR_INVALID_PARAMETER);
    if (width == 0 || height == 0) return registered(Surface::monochrome(1, 1), false);
    bool dib_section = false;
    auto surface = compatible_surface(*dc, width, height, dib_section);
    return registered(std::move(surface), dib_section);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
    // Cleared before any check, so that each failure below leaves the caller a null pointer and
    // not a stale one.
    if (bits) *bits = nullptr;
    // Palette-index colour tables and memory from a file mapping are not supported.
    if (!info || usage != DIB_RGB_COLORS || section)
        return platform::fail<HBITMAP>(ERROR_INVALID_PARAMETER);
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (!known_header_size(h.biSize)) return platform::fail<HBITMAP>(ERROR_INVALID_PARAMETER);
    const int depth = h.biBitCount;
    const bool standard_fields =
        h.biCompression == BI_BITFIELDS && depth == 32 &&
        reinterpret_cast<const DWORD*>(reinterpret_cast<const std::uint8_t*>(info) + h.biSize)[0] ==
            0xFF0000u;
    // A height of INT_MIN has no positive counterpart.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT_MIN ||
        h.biPlanes != 1 || (h.biCompression != BI_RGB && !standard_fields) ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32))
        return platform::fail<HBITMAP>(ERROR_INVALID_PARAMETER);

    std::vector<Rgb> palette;
    if (depth <= 8) {
        // A count of 0 means a full table, and a larger count is capped at what the depth can
        // index. At 4 bits, 0 gives 16 entries, 5 gives 5 and 300 gives 16.
        const std::size_t entries =
            h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, std::size_t{1} << depth)
                        : std::size_t{1} << depth;
        // The table begins right behind the header, at an offset the caller supplies; that is why
        // the header size had to be a known one.
        const auto* table = reinterpret_cast<const RGBQUAD*>(
            reinterpret_cast<const std::uint8_t*>(info) + h.biSize);
        for (std::size_t i = 0; i < entries; ++i)
            palette.push_back((static_cast<Rgb>(table[i].rgbRed) << 16) | (table[i].rgbGreen << 8) |
                              table[i].rgbBlue);
    }
    // The sign gives the row order: 480 is bottom-up, -480 is top-down, and both have 480 rows.
    const int height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
    auto lock = lock_drawing();
    auto surface = Surface::dib(h.biWidth, height, depth, h.biHeight > 0, palette);
    // Fetched before the surface is moved away. The address stays good because the Bitmap takes
    // over the same surface.
    void* memory = surface ? surface->memory() : nullptr;
    HBITMAP handle = registered(std::move(surface), true);
    // Handed out only with a handle: when registration fails nothing keeps the surface, and its
    // memory goes with it.
    if (handle && bits) *bits = memory;
    return handle;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colours) {
    auto lock = lock_drawing();
    auto bitmap = selected_dib(hdc);
    if (!bitmap || !colours) return platform::fail<UINT>(ERROR_INVALID_PARAMETER, 0);
    const auto palette = bitmap->surface().palette();
    // A start beyond the table yields 0 without setting an error, unlike a DC that has no table at
    // all.
    if (start >= palette.size()) return 0;
    UINT n = 0;
    // Clipped to the table: with 16 entries, start 14 and count 10 give 2. Since start lies inside
    // the table and n stops at its end, the sum cannot wrap around.
    for (; n < count && start + n < palette.size(); ++n) {
        const Rgb c = palette[start + n];
        // An Rgb holds blue in its low byte and red in its third, while RGBQUAD takes blue first;
        // the reserved byte is 0.
        colours[n] =
            RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colours) {
    auto lock = lock_drawing();
    auto bitmap = selected_dib(hdc);
    if (!bitmap || !colours) return platform::fail<UINT>(ERROR_INVALID_PARAMETER, 0);
    // The table keeps its size: entries beyond it are dropped, and the return value counts those
    // that were set.
    const std::size_t size = bitmap->surface().palette().size();
    if (start >= size) return 0;
    std::vector<Rgb> entries;
    for (UINT i = 0; i < count && start + i < size; ++i)
        entries.push_back((static_cast<Rgb>(colours[i].rgbRed) << 16) | (colours[i].rgbGreen << 8) |
                          colours[i].rgbBlue);
    bitmap->surface().set_palette(start, entries);
    return static_cast<UINT>(entries.size());
}

LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID bits) {
    auto lock = lock_drawing();
    auto bitmap = platform::gdi::lookup<Bitmap>(handle);
    if (!bitmap) return platform::fail<LONG>(ERROR_INVALID_HANDLE, 0);
    const Surface& s = bitmap->surface();
    const std::size_t row_bytes = ddb_row_bytes(s.width(), s.bits());
    const std::size_t total = row_bytes * static_cast<std::size_t>(s.height());
    // Without a buffer the call only reports how many bytes all the rows need.
    if (!bits) return static_cast<LONG>(total);
    if (size <= 0) return 0;
    const std::size_t wanted = std::min(total, static_cast<std::size_t>(size));
    auto* out = static_cast<std::uint8_t*>(bits);
    // Copies row by row from the top, the last one perhaps in part. With 2-byte rows a size of 5
    // copies 2, 2 and 1 bytes. Since wanted never exceeds the total, y stays below the height.
    for (std::size_t done = 0, y = 0; done < wanted; ++y) {
        const std::size_t n = std::min(row_bytes, wanted - done);
        std::memcpy(out + done, s.row(static_cast<int>(y)), n);
        done += n;
    }
    return static_cast<LONG>(wanted);
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits) {
    auto lock = lock_drawing();
    auto bitmap = platform::gdi::lookup<Bitmap>(handle);
    if (!bitmap) return platform::fail<LONG>(ERROR_INVALID_HANDLE, 0);
    if (!bits) return platform::fail<LONG>(ERROR_INVALID_PARAMETER, 0);
    Surface& s = bitmap->surface();
    const std::size_t row_bytes = ddb_row_bytes(s.width(), s.bits());
    // Only whole rows are stored, where GetBitmapBits may end inside one: with 2-byte rows a size
    // of 5 sets two rows and returns 4.
    const std::size_t rows =
        std::min<std::size_t>(static_cast<std::size_t>(s.height()), size / row_bytes);
    const auto* in = static_cast<const std::uint8_t*>(bits);
    // The input advances by word-aligned rows while the surface has its own stride, so each row is
    // placed separately and no copy is longer than the stride.
    for (std::size_t y = 0; y < rows; ++y)
        std::memcpy(s.row(static_cast<int>(y)), in + row_bytes * y,
                    std::min(row_bytes, s.stride()));
    return static_cast<LONG>(rows * row_bytes);
}
