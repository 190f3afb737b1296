/*
 * Holds the current system colours and hands out one shared brush per valid index. The scheme is
 * filled from a fixed table on first use and then lives in atomics, which SetSysColors overwrites
 * one by one before calling the change hook once for the whole batch. Brushes are created from the
 * index, not from a colour value. is_sys_colour() guards reads, writes and brush lookups alike.
 */
#include "gdi/sys_colours.h"

#include <array>
#include <atomic>

#include "gdi/brush.h"
#include "gdi/object.h"
#include "kernel/fail.h"

namespace platform::gdi {

namespace {

// The position in the table is the colour index, so entries must keep their order and index 25 its
// placeholder.
constexpr std::array<COLORREF, sys_colour_count> standard_scheme = {
    RGB(192, 192, 192), // SCROLLBAR
    RGB(0, 128, 128),   // BACKGROUND
    RGB(0, 0, 128),     // ACTIVECAPTION
    RGB(128, 128, 128), // INACTIVECAPTION
    RGB(192, 192, 192), // MENU
    RGB(255, 255, 255), // WINDOW
    RGB(0, 0, 0),       // WINDOWFRAME
    RGB(0, 0, 0),       // MENUTEXT
    RGB(0, 0, 0),       // WINDOWTEXT
    RGB(255, 255, 255), // CAPTIONTEXT
    RGB(192, 192, 192), // ACTIVEBORDER
    RGB(192, 192, 192), // INACTIVEBORDER
    RGB(128, 128, 128), // APPWORKSPACE
    RGB(0, 0, 128),     // HIGHLIGHT
    RGB(255, 255, 255), // HIGHLIGHTTEXT
    RGB(192, 192, 192), // BTNFACE
    RGB(128, 128, 128), // BTNSHADOW
    RGB(128, 128, 128), // GRAYTEXT
    RGB(0, 0, 0),       // BTNTEXT
    RGB(192, 192, 192), // INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // BTNHIGHLIGHT
    RGB(0, 0, 0),       // 3DDKSHADOW
    RGB(192, 192, 192), // 3DLIGHT
    RGB(0, 0, 0),       // INFOTEXT
    RGB(255, 255, 225), // INFOBK
    RGB(0, 0, 0),       // 25, unused
    RGB(0, 0, 255),     // HOTLIGHT
    RGB(16, 132, 208),  // GRADIENTACTIVECAPTION
    RGB(181, 181, 181), // GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),     // MENUHILIGHT
    RGB(192, 192, 192), // MENUBAR
};

// Read without the drawing lock (GetSysColor is called from every thread), hence atomics.
std::array<std::atomic<COLORREF>, sys_colour_count>& scheme() {
    // The static initialiser runs once even when threads race to the first call. The array is
    // never deleted, so it stays usable during process exit.
    static auto* colours = [] {
        auto* c = new std::array<std::atomic<COLORREF>, sys_colour_count>;
        for (std::size_t i = 0; i < c->size(); ++i) (*c)[i].store(standard_scheme[i]);
        return c;
    }();
    return *colours;
}

std::atomic<SysColourChangeHook>& hook() {
    static std::atomic<SysColourChangeHook> h{nullptr};
    return h;
}

} // namespace

// Index 25 lies inside the range but names no colour: sys_colour(25) gives 0 and
// sys_colour_brush(25) null.
bool is_sys_colour(int index) { return index >= 0 && index < sys_colour_count && index != 25; }

COLORREF sys_colour(int index) {
    return is_sys_colour(index) ? scheme()[static_cast<std::size_t>(index)].load() : 0;
}

void set_sys_colour(int index, COLORREF colour) {
    // Drops the top byte, so 0x02FF0000 is stored as 0x00FF0000. Invalid indexes are ignored.
    if (is_sys_colour(index)) scheme()[static_cast<std::size_t>(index)].store(colour & 0xFFFFFF);
}

HBRUSH sys_colour_brush(int index) {
    static auto* brushes = [] {
        // The braces null every slot, including the one the loop skips.
        auto* b = new std::array<HBRUSH, sys_colour_count>{};
        for (int i = 0; i < sys_colour_count; ++i) {
            if (!is_sys_colour(i)) continue;
            auto brush = Brush::system(i);
            // Must be set before the brush is moved into the handle table.
            brush->stock = true;
            (*b)[static_cast<std::size_t>(i)] = insert_handle<HBRUSH>(std::move(brush));
        }
        return b;
    }();
    return is_sys_colour(index) ? (*brushes)[static_cast<std::size_t>(index)] : nullptr;
}

void set_sys_colour_change_hook(SysColourChangeHook h) { hook().store(h); }

void notify_sys_colour_change() {
    // Loads the pointer once, so a hook cleared by another thread between test and call cannot
    // become a null call.
    if (SysColourChangeHook h = hook().load()) h();
}

} // namespace platform::gdi

DWORD GetSysColor(int index) { return platform::gdi::sys_colour(index); }

HBRUSH GetSysColorBrush(int index) { return platform::gdi::sys_colour_brush(index); }

// A count of 0 is valid even with null arrays and still notifies. Invalid indexes are skipped
// without failing the call.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colours) {
    if (count < 0 || (count > 0 && (!indexes || !colours)))
        return platform::fail(ERROR_INVALID_PARAMETER);
    for (int i = 0; i < count; ++i) platform::gdi::set_sys_colour(indexes[i], colours[i]);
    platform::gdi::notify_sys_colour_change();
    return TRUE;
}
