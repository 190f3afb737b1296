// The object calls: selecting, deleting, describing, and creating brushes, pens and fonts.
#include <algorithm>
#include <cstring>

#include <platform/win32/gdi.h>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/dc.h"
#include "gdi/font_object.h"
#include "gdi/lock.h"
#include "gdi/pen.h"
#include "gdi/region_object.h"
#include "gdi/stock.h"
#include "kernel/fail.h"

using platform::gdi::lock_drawing;
using platform::gdi::lookup;

namespace {

// The 32-bit build's sizeof(BITMAP): programs pass it as a number.
constexpr int bitmap_size_32 = 24;

// A null buffer asks for the size of the structure. Otherwise the result is cut to what the caller
// has room for: of a 60-byte structure, a size of 40 copies 40 bytes and a size of 100 copies 60,
// and the count copied is returned.
template <class Struct>
int copy_out(const Struct& value, int size, LPVOID buffer) {
    if (!buffer) return static_cast<int>(sizeof(Struct));
    if (size <= 0) return platform::fail(ERROR_INVALID_PARAMETER, 0);
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(size), sizeof(Struct));
    std::memcpy(buffer, &value, count);
    return static_cast<int>(count);
}

// A device-dependent bitmap 17 pixels wide at 1 bit reports (17 + 15) / 16 * 2 = 4 bytes per row.
// A DIB section reports its real stride instead, because the caller can walk its memory with it.
BITMAP describe(const platform::gdi::Bitmap& bitmap) {
    const platform::gdi::Surface& s = bitmap.surface();
    BITMAP bm{};
    bm.bmWidth = s.width();
    bm.bmHeight = s.height();
    // Device-dependent bitmaps report word-aligned rows, as the platform does.
    bm.bmWidthBytes = bitmap.is_dib_section()
                          ? static_cast<LONG>(s.stride())
                          : static_cast<LONG>(((s.width() * s.bits() + 15) / 16) * 2);
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(s.bits());
    // The pointer leads to the surface's own memory, not to a copy, so writes through it change
    // the bitmap.
    bm.bmBits = bitmap.is_dib_section() ? const_cast<std::uint8_t*>(s.memory()) : nullptr;
    return bm;
}

// A DIB section fills the larger DIBSECTION when the buffer has room for it, and a plain BITMAP
// otherwise. A null buffer gets the size of BITMAP for both kinds of bitmap, since the first
// branch needs a buffer.
int describe_bitmap(const platform::gdi::Bitmap& bitmap, int size, LPVOID buffer) {
    const BITMAP bm = describe(bitmap);
    if (bitmap.is_dib_section() && buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
        const platform::gdi::Surface& s = bitmap.surface();
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = s.width();
        // The sign of the height carries the row order: a 16-row bitmap reports 16 when its bottom
        // row comes first in memory and -16 when its top row does.
        ds.dsBmih.biHeight = s.is_bottom_up() ? s.height() : -s.height();
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(s.bits());
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(s.size_bytes());
        ds.dsBmih.biClrUsed = static_cast<DWORD>(s.palette().size());
        return copy_out(ds, size, buffer);
    }
    if (buffer && size == bitmap_size_32) {
        *static_cast<BITMAP*>(buffer) = bm;
        return bitmap_size_32;
    }
    return copy_out(bm, size, buffer);
}

// Reports the width the pen kept, not the one asked for: a pen created with width 0 reads back as
// 1. The y part of the width is unused.
LOGPEN describe(const platform::gdi::Pen& pen) {
    return LOGPEN{static_cast<UINT>(pen.style()), POINT{pen.width(), 0}, pen.colour()};
}

} // namespace

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    auto object = lookup<platform::gdi::GdiObject>(handle);
    if (!dc || !object) return platform::fail<HGDIOBJ>(ERROR_INVALID_HANDLE);
    // A region becomes the DC's clip instead of a selected object, so the result is its complexity
    // code cast to a handle, not a previous handle. Callers must not pass that value on as an
    // object.
    if (auto region = std::dynamic_pointer_cast<platform::gdi::RegionObject>(object)) {
        dc->set_clip(region->region);
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(region->region.complexity()));
    }
    HGDIOBJ previous = dc->select(handle, object);
    // Both handles were valid by this point, so a null from select means the DC refused the
    // object.
    return previous ? previous : platform::fail<HGDIOBJ>(ERROR_INVALID_PARAMETER);
}

BOOL DeleteObject(HGDIOBJ handle) {
    auto lock = lock_drawing();
    auto object = lookup<platform::gdi::GdiObject>(handle);
    if (!object) return platform::fail(ERROR_INVALID_HANDLE);
    // Tested before the selection count, so deleting a stock object succeeds even while it is
    // selected and never marks it for deletion.
    if (object->stock) return TRUE;
    if (object->selections > 0) {
        // A selected bitmap stays; other objects go when their last DC lets them go.
        if (object->type() == OBJ_BITMAP) return platform::fail(ERROR_INVALID_PARAMETER);
        object->delete_pending = true;
        return TRUE;
    }
    // This drops the table's reference. The local pointer keeps the object alive until the
    // function returns, and because it is declared after the lock, it is let go while the lock is
    // still held.
    platform::gdi::handles().remove(handle);
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    HGDIOBJ handle = platform::gdi::stock(index).handle;
    return handle ? handle : platform::fail<HGDIOBJ>(ERROR_INVALID_PARAMETER);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    auto lock = lock_drawing();
    auto dc = platform::gdi::dc_from(hdc);
    if (!dc) return platform::fail<HGDIOBJ>(ERROR_INVALID_HANDLE);
    return dc->selected_handle(type);
}

DWORD GetObjectType(HGDIOBJ handle) {
    auto lock = lock_drawing();
    // DCs share the handle table with the other objects but are described by their kind, so they
    // are tried before the general lookup.
    if (auto dc = platform::gdi::dc_from(static_cast<HDC>(handle)))
        return dc->kind() == platform::gdi::DeviceContext::Kind::memory ? OBJ_MEMDC : OBJ_DC;
    auto object = lookup<platform::gdi::GdiObject>(handle);
    return object ? object->type() : platform::fail<DWORD>(ERROR_INVALID_HANDLE, 0);
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
    auto lock = lock_drawing();
    auto object = lookup<platform::gdi::GdiObject>(handle);
    if (!object) return platform::fail(ERROR_INVALID_HANDLE, 0);
    // The type code picks the cast without a further check, so a class must return the code of its
    // own case here. Regions have no structure to copy and end in the default branch.
    switch (object->type()) {
    case OBJ_BITMAP:
        return describe_bitmap(static_cast<const platform::gdi::Bitmap&>(*object), size, buffer);
    case OBJ_PEN:
        return copy_out(describe(static_cast<const platform::gdi::Pen&>(*object)), size, buffer);
    case OBJ_BRUSH:
        return copy_out(static_cast<const platform::gdi::Brush&>(*object).describe(), size, buffer);
    case OBJ_FONT:
        return copy_out(static_cast<const platform::gdi::Font&>(*object).logfont(), size, buffer);
    default: return platform::fail(ERROR_INVALID_PARAMETER, 0);
    }
}

namespace {

// Puts a new object in the handle table, or reports a full table as lack of memory. It takes the
// lock itself; as the lock is recursive, CreatePatternBrush can call it while already holding it.
template <class Handle, class Object>
Handle registered(std::shared_ptr<Object> object) {
    auto lock = lock_drawing();
    Handle handle = platform::gdi::insert_handle<Handle>(std::move(object));
    return handle ? handle : platform::fail<Handle>(ERROR_NOT_ENOUGH_MEMORY);
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF colour) {
    return registered<HBRUSH>(platform::gdi::Brush::solid(colour));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap_handle) {
    auto lock = lock_drawing();
    auto bitmap = lookup<platform::gdi::Bitmap>(bitmap_handle);
    if (!bitmap) return platform::fail<HBRUSH>(ERROR_INVALID_HANDLE);
    // The brush gets its own copy of the pixels, so the bitmap can be redrawn or deleted
    // afterwards without changing the brush.
    auto tile = bitmap->surface().copy(bitmap->surface().bounds());
    if (!tile) return platform::fail<HBRUSH>(ERROR_NOT_ENOUGH_MEMORY);
    return registered<HBRUSH>(platform::gdi::Brush::pattern(std::move(tile)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return platform::fail<HBRUSH>(ERROR_INVALID_PARAMETER);
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return registered<HBRUSH>(platform::gdi::Brush::hollow());
    // For a pattern brush lbHatch holds a bitmap handle, not a hatch number. Hatched and other
    // styles are refused below.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return platform::fail<HBRUSH>(ERROR_INVALID_PARAMETER);
    }
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    // The styles from PS_SOLID to PS_INSIDEFRAME are consecutive numbers, so one range check is
    // enough. PS_ALTERNATE lies above them and can be had through ExtCreatePen.
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return platform::fail<HPEN>(ERROR_INVALID_PARAMETER);
    // Styled pens are one pixel wide on the platform whatever width was asked.
    if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME) width = 1;
    // The mask clears the top byte, which holds flags and not colour: 0x020000FF is kept as
    // 0x000000FF.
    return registered<HPEN>(std::make_shared<platform::gdi::Pen>(style, width, colour & 0xFFFFFFu));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) return platform::fail<HPEN>(ERROR_INVALID_PARAMETER);
    // Going through CreatePen applies the same style check and the same one-pixel rule for styled
    // pens.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD style_count,
                  const DWORD* styles) {
    // The style word packs the line style and the pen type into separate bit fields, so each is
    // masked out before it is compared. Custom dash arrays and brushes other than solid are
    // refused, and alternate pixels need a cosmetic pen.
    const DWORD kind = style & PS_STYLE_MASK;
    if (!brush || brush->lbStyle != BS_SOLID || style_count != 0 || styles ||
        kind == PS_USERSTYLE || kind > PS_ALTERNATE ||
        (kind == PS_ALTERNATE && (style & PS_TYPE_MASK) != PS_COSMETIC))
        return platform::fail<HPEN>(ERROR_INVALID_PARAMETER);
    // A cosmetic pen is one pixel wide whatever width says. A geometric width of 0 becomes 1, and
    // one of 5 stays 5.
    const int pixels =
        (style & PS_TYPE_MASK) == PS_COSMETIC ? 1 : static_cast<int>(std::max<DWORD>(width, 1));
    return registered<HPEN>(std::make_shared<platform::gdi::Pen>(static_cast<int>(kind), pixels,
                                                                 brush->lbColor & 0xFFFFFFu));
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return platform::fail<HFONT>(ERROR_INVALID_PARAMETER);
    return registered<HFONT>(std::make_shared<platform::gdi::Font>(*font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCSTR face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strike_out);
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfOutPrecision = static_cast<BYTE>(out_precision);
    lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    // At most 31 characters are copied into the 32-byte field. The structure was zeroed above, so
    // the last byte stays 0 and a longer name is cut but still terminated.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}
