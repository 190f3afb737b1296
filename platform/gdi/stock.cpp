/*
 * Builds the stock brushes, pens and fonts, and a 1x1 monochrome default bitmap, once and hands
 * out their entries by index. The first call to stock with a valid index, or to default_bitmap,
 * creates the whole table; each object is marked as stock, entered in the handle table and kept
 * with its handle. Later calls copy entries from that same table, so a given index keeps giving
 * the same handle.
 */
#include "gdi/stock.h"

#include <array>
#include <cstring>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/font_object.h"
#include "gdi/pen.h"

namespace platform::gdi {

namespace {

// Indexes run from 0 to DEFAULT_GUI_FONT; a stock object with a higher number needs this bound
// raised as well as a case in make.
constexpr int stock_count = DEFAULT_GUI_FONT + 1;

std::shared_ptr<GdiObject> font(const char* face, LONG height, LONG weight, BYTE pitch) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitch;
    // The structure was zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
    // stays terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return std::make_shared<Font>(lf);
}

std::shared_ptr<GdiObject> make(int index) {
    switch (index) {
    case WHITE_BRUSH: return Brush::solid(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return Brush::solid(RGB(192, 192, 192));
    case GRAY_BRUSH: return Brush::solid(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return Brush::solid(RGB(64, 64, 64));
    case BLACK_BRUSH: return Brush::solid(RGB(0, 0, 0));
    case NULL_BRUSH: return Brush::hollow();
    case WHITE_PEN: return std::make_shared<Pen>(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return std::make_shared<Pen>(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return std::make_shared<Pen>(PS_NULL, 1, RGB(0, 0, 0));
    case OEM_FIXED_FONT: return font("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_FIXED_FONT: return font("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT: return font("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT: return font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case DEVICE_DEFAULT_FONT: return font("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FIXED_FONT: return font("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    // A negative height asks for the character height, whereas the positive ones above give the
    // cell height, which includes internal leading.
    case DEFAULT_GUI_FONT: return font("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    default: return nullptr;
    }
}

struct Table {
    std::array<StockEntry, stock_count> entries;
    StockEntry default_bitmap;

    Table() {
        for (int i = 0; i < stock_count; ++i) entries[i] = registered(make(i));
        default_bitmap = registered(std::make_shared<Bitmap>(Surface::monochrome(1, 1), false));
    }

    static StockEntry registered(std::shared_ptr<GdiObject> object) {
        // Indexes without a case in make leave an empty entry, so stock can return one even for an
        // index in range.
        if (!object) return {};
        object->stock = true;
        HGDIOBJ handle = handles().insert(object);
        return {handle, std::move(object)};
    }
};

const Table& table() {
    // The static makes construction happen once, even with several threads calling first. The
    // table is never deleted, so entries stay usable while other static objects are destroyed at
    // exit.
    static const auto* t = new Table;
    return *t;
}

} // namespace

StockEntry stock(int index) {
    if (index < 0 || index >= stock_count) return {};
    return table().entries[static_cast<std::size_t>(index)];
}

StockEntry default_bitmap() { return table().default_bitmap; }

} // namespace platform::gdi
