// The raster paths: blits between DIB sections of every depth, monochrome and screen-format
// bitmaps, with random sizes, offsets, ROP codes, stretch factors, pattern brushes, viewport
// origins and clip rectangles. Half the inputs are instead one BitBlt checked against the ROP's
// truth table pixel by pixel: colour or monochrome on each side, a solid brush, a clip, so
// that the result, conversions included, is fully defined.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <platform/win32.h>

#include "byte_reader.h"

namespace {

class Bytes : public ByteReader {
public:
    using ByteReader::ByteReader;

    // Offsets and extents around the small surfaces, now and then far outside them.
    int coordinate() {
        // The extremes make sums such as x + w leave the range of int, which the code under test
        // has to survive.
        static constexpr int far[] = {-1000000, 1000000, -65536, 65535, 0x3FFFFFFF, -0x40000000,
                                      2147483647, -2147483647 - 1};
        const std::uint8_t b = u8();
        // Bytes below 240 give -12 to 35, five bytes for each value: 0 and 48 both give -12, 47
        // gives 35. The other 16 bytes share the eight far values, two each.
        if (b < 240) return static_cast<int>(b % 48) - 12;
        return far[b % std::size(far)];
    }
    // Bits 16 to 23 hold the ROP index. When the first byte is 128 or more, the low word gets a
    // random byte, so a blit that depended on it would differ from rop3, which reads the index
    // alone.
    DWORD rop() {
        const std::uint8_t b = u8();
        // Any ROP3 index; the low word is the platform's hint and is ignored.
        return (static_cast<DWORD>(u8()) << 16) | (b < 128 ? 0 : u8());
    }
    // The top byte is cleared because a COLORREF uses it to mark palette forms rather than plain
    // RGB.
    COLORREF colour() { return u32() & 0x00FFFFFFu; }
};

// A null old means no bitmap was selected, and destroy relies on that.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int width = 0, height = 0;
};

// Half the selector values make a DIB section, a quarter each a monochrome and a screen-format
// bitmap. The result may be null, and the DIB rows are filled only if creation succeeded.
HBITMAP make_bitmap(Bytes& in, int w, int h) {
    static constexpr WORD depths[] = {1, 4, 8, 24, 32};
    switch (in.u8() % 4) {
    case 0: return CreateBitmap(w, h, 1, 1, nullptr);
    case 1: {
        HDC screen = GetDC(nullptr);
        HBITMAP b = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        return b;
    }
    default: {
        // 256 colours cover the largest table an 8-bit DIB can have, and biClrUsed, being one
        // byte, cannot claim more than the array holds.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = w;
        // A negative height makes the DIB top-down, so both row orders are covered.
        info.header.biHeight = in.u8() & 1 ? h : -h;
        info.header.biPlanes = 1;
        info.header.biBitCount = depths[in.u8() % std::size(depths)];
        info.header.biClrUsed = in.u8();
        for (RGBQUAD& c : info.colours) c = RGBQUAD{in.u8(), in.u8(), in.u8(), 0};
        void* bits = nullptr;
        HBITMAP b = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
        if (b && bits) {
            // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, rounded up
            // to 4 units or 16 bytes. The row count below is h, since biHeight may be negative.
            const std::size_t stride = ((static_cast<std::size_t>(w) * info.header.biBitCount + 31) / 32) * 4;
            auto* p = static_cast<std::uint8_t*>(bits);
            for (std::size_t i = 0; i < stride * static_cast<std::size_t>(h); ++i) p[i] = in.u8();
        }
        return b;
    }
    }
}

// Both sides are 1 to 24, never zero. If no bitmap could be made, the DC keeps its default one and
// later calls still have a valid DC to work on.
Canvas make_canvas(Bytes& in) {
    Canvas c;
    c.width = 1 + in.u8() % 24;
    c.height = 1 + in.u8() % 24;
    c.dc = CreateCompatibleDC(nullptr);
    c.bitmap = make_bitmap(in, c.width, c.height);
    if (c.bitmap) c.old = SelectObject(c.dc, c.bitmap);
    return c;
}

void destroy(Canvas& c) {
    if (c.old) SelectObject(c.dc, c.old);
    DeleteDC(c.dc);
    DeleteObject(c.bitmap);
}

// Null tells the caller to select a stock brush instead. Pattern sides run from 1 to 9, so they
// fall on both sides of the classic 8 x 8 brush.
HBRUSH make_brush(Bytes& in) {
    switch (in.u8() % 3) {
    case 0: return CreateSolidBrush(in.colour());
    case 1: {
        const int w = 1 + in.u8() % 9, h = 1 + in.u8() % 9;
        HBITMAP pattern = make_bitmap(in, w, h);
        HBRUSH b = CreatePatternBrush(pattern);
        DeleteObject(pattern); // the brush keeps its own copy
        return b;
    }
    default: return nullptr;
    }
}

// The source is bit 1 of the table position, so it matters if two entries two places apart differ.
// The mask 0x33 keeps the positions whose source bit is clear. SRCCOPY, 0xCC, leaves 0x33 and uses
// the source; PATCOPY, 0xF0, leaves 0 and does not.
bool uses_source(DWORD rop) {
    const unsigned index = (rop >> 16) & 0xFF;
    return ((index >> 2) ^ index) & 0x33;
}

// The ROP3 result of one bit triple: bit (P*4 + S*2 + D) of the index.
COLORREF rop3(DWORD rop, COLORREF p, COLORREF s, COLORREF d) {
    const unsigned index = (rop >> 16) & 0xFF;
    COLORREF out = 0;
    // Each of the 24 colour bits is looked up on its own. For SRCAND, index 0x88, with pattern 0,
    // source 1 and destination 1 the position is 3 and the result 1; with destination 0 it is 2
    // and the result 0.
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned triple = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        out |= static_cast<COLORREF>((index >> triple) & 1) << bit;
    }
    return out;
}

[[noreturn]] void wrong(const char* what, int x, int y, COLORREF got, COLORREF want) {
    std::fprintf(stderr, "%s at (%d, %d): got %06X, want %06X\n", what, x, y, got, want);
    std::abort();
}

// Screen-format colour or 1-bit monochrome on either side and a solid brush (black or white on
// a monochrome destination): every destination pixel is defined, conversions included.
void checked_blit(Bytes& in) {
    HDC screen = GetDC(nullptr);
    auto canvas = [&](bool mono, int w, int h) {
        HBITMAP b = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(screen, w, h);
        Canvas c{CreateCompatibleDC(nullptr), b, nullptr, w, h};
        c.old = SelectObject(c.dc, c.bitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixelV(c.dc, x, y, mono ? ((in.u8() & 1) ? 0xFFFFFFu : 0u) : in.colour());
        // A random 24-bit colour would hardly ever equal a pixel, so a quarter of the selector
        // values take the background from pixel (0, 0). A colour to monochrome blit then has
        // something to match.
        SetBkColor(c.dc, in.u8() < 64 ? GetPixel(c.dc, 0, 0) : in.colour());
        SetTextColor(c.dc, in.colour());
        return c;
    };
    const bool mono_src = in.u8() < 64, mono_dst = in.u8() < 64;
    Canvas src = canvas(mono_src, 1 + in.u8() % 12, 1 + in.u8() % 12);
    Canvas dst = canvas(mono_dst, 1 + in.u8() % 12, 1 + in.u8() % 12);
    ReleaseDC(nullptr, screen);

    // Black or white on a monochrome destination leaves no brush colour to be approximated, so the
    // expected value is exact.
    const COLORREF pattern = mono_dst ? ((in.u8() & 1) ? 0xFFFFFFu : 0u) : in.colour();
    HBRUSH brush = CreateSolidBrush(pattern);
    HGDIOBJ old_brush = SelectObject(dst.dc, brush);
    // The rectangle is read even if no clip is set, so the fields after it stay at the same input
    // positions either way.
    const RECT clip{in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()};
    const bool clipped = in.u8() & 1;
    if (clipped) IntersectClipRect(dst.dc, clip.left, clip.top, clip.right, clip.bottom);
    const int x = in.coordinate(), y = in.coordinate(), w = in.coordinate(), h = in.coordinate();
    const int sx = in.coordinate(), sy = in.coordinate();
    const DWORD rop = in.rop();

    // The source value as the destination sees it.
    const COLORREF src_bk = GetBkColor(src.dc), dst_bk = GetBkColor(dst.dc), dst_text = GetTextColor(dst.dc);
    // From monochrome to colour, set pixels take the destination's background and clear ones its
    // text colour. From colour to monochrome, pixels equal to the source's background turn white
    // and the others black. Like to like passes unchanged.
    auto converted = [&](COLORREF s) -> COLORREF {
        if (mono_src && !mono_dst) return s ? dst_bk : dst_text;
        if (!mono_src && mono_dst) return s == src_bk ? 0xFFFFFFu : 0u;
        return s;
    };

    // The old pixels are saved first, because the ROP may combine with them and BitBlt overwrites
    // them.
    std::vector<COLORREF> before(static_cast<std::size_t>(dst.width * dst.height));
    for (int j = 0; j < dst.height; ++j)
        for (int i = 0; i < dst.width; ++i) before[static_cast<std::size_t>(j * dst.width + i)] = GetPixel(dst.dc, i, j);
    const bool source = uses_source(rop);
    // A ROP that needs a source gets one. Any other is tried with and without a source DC, chosen
    // by a byte that is read only in that case.
    const BOOL done = BitBlt(dst.dc, x, y, w, h, source || (in.u8() & 1) ? src.dc : nullptr, sx, sy, rop);

    // Only successful blits with positive extents are compared; failed, empty and mirrored ones
    // are merely run.
    if (done && w > 0 && h > 0) {
        for (int j = 0; j < dst.height; ++j) {
            for (int i = 0; i < dst.width; ++i) {
                const COLORREF d = before[static_cast<std::size_t>(j * dst.width + i)];
                COLORREF want = d;
                // The sums are done in 64 bits since coordinates reach the int limits: x and w of
                // 2147483647 add up to 4294967294, which an int cannot hold.
                const long long si = 1LL * i - x + sx, sj = 1LL * j - y + sy;
                const bool inside = 1LL * i >= x && 1LL * i < 1LL * x + w && 1LL * j >= y &&
                                    1LL * j < 1LL * y + h;
                const bool in_clip = !clipped || (i >= clip.left && i < clip.right &&
                                                  j >= clip.top && j < clip.bottom);
                const bool has_source = si >= 0 && si < src.width && sj >= 0 && sj < src.height;
                // Pixels outside the blit or the clip must keep their old value, and so must those
                // whose needed source pixel lies off the source bitmap.
                if (inside && in_clip && (!source || has_source)) {
                    // Zero will do for an unused source, as the table gives the same result for
                    // either source bit.
                    const COLORREF s = source ? converted(GetPixel(src.dc, static_cast<int>(si), static_cast<int>(sj))) : 0;
                    want = rop3(rop, pattern, s, d);
                    if (mono_dst) want = want ? 0xFFFFFFu : 0u;
                }
                const COLORREF got = GetPixel(dst.dc, i, j);
                if (got != want) wrong("BitBlt", i, j, got, want);
            }
        }
    }
    SelectObject(dst.dc, old_brush);
    DeleteObject(brush);
    destroy(src);
    destroy(dst);
}

void random_ops(Bytes& in) {
    Canvas canvases[3] = {make_canvas(in), make_canvas(in), make_canvas(in)};
    // Brushes and regions are kept to the end, because a later step may still draw with a brush
    // that is selected into one of the canvases.
    std::vector<HBRUSH> brushes;
    std::vector<HRGN> regions;
    // Source and target are picked independently, so a blit may run from a canvas onto itself with
    // overlapping areas.
    auto any = [&] { return canvases[in.u8() % 3].dc; };
    for (int step = 0; step < 48 && !in.empty(); ++step) {
        HDC dst = any();
        switch (in.u8() % 11) {
        case 0:
            BitBlt(dst, in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate(),
                   in.u8() < 16 ? nullptr : any(), in.coordinate(), in.coordinate(), in.rop());
            break;
        case 1:
            // 1 to 4 are the four stretch modes, BLACKONWHITE to HALFTONE.
            SetStretchBltMode(dst, 1 + in.u8() % 4);
            StretchBlt(dst, in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate(),
                       any(), in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate(),
                       in.rop());
            break;
        case 2: PatBlt(dst, in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate(), in.rop()); break;
        case 3: {
            HBRUSH b = make_brush(in);
            if (b) brushes.push_back(b);
            SelectObject(dst, b ? static_cast<HGDIOBJ>(b) : GetStockObject(in.u8() % 6));
            break;
        }
        case 4: SetBkColor(dst, in.colour()); SetTextColor(dst, in.colour()); break;
        case 5: SetBrushOrgEx(dst, in.coordinate(), in.coordinate(), nullptr); break;
        case 6: SetViewportOrgEx(dst, in.coordinate(), in.coordinate(), nullptr); break;
        case 7: IntersectClipRect(dst, in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()); break;
        case 8: {
            HRGN r = CreateRectRgn(in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate());
            if (r) regions.push_back(r);
            if (in.u8() & 1) ExcludeClipRect(dst, in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate());
            // Null removes the clip. Without it, the intersecting and excluding steps could only
            // shrink the drawable area until nothing was drawn.
            SelectClipRgn(dst, in.u8() & 1 ? r : nullptr);
            break;
        }
        case 9: {
            const int x = in.coordinate(), y = in.coordinate();
            SetPixel(dst, x, y, in.colour());
            GetPixel(dst, x, y);
            break;
        }
        default: {
            RGBQUAD table[256];
            for (RGBQUAD& c : table) c = RGBQUAD{in.u8(), in.u8(), in.u8(), 0};
            // The start is 0 to 255 and the count 1 to 256, so the range may run past the bitmap's
            // own table, while the array here always holds enough entries.
            SetDIBColorTable(dst, in.u8(), in.u8() + 1u, table);
            break;
        }
        }
    }
    for (Canvas& c : canvases) {
        // Puts a stock brush in place of any made by make_brush, so that none is still selected
        // when the brushes are deleted below.
        SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
        destroy(c);
    }
    for (HBRUSH b : brushes) DeleteObject(b);
    for (HRGN r : regions) DeleteObject(r);
}

} // namespace

// LeakSanitizer calls this hook at run time; leaks with libfontconfig in their allocation stack
// are not reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    if (in.u8() & 1) checked_blit(in);
    else random_ops(in);
    return 0;
}
