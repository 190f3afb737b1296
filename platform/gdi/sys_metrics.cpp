// GetSystemMetrics: the classic look at 96 pixels per inch.
#include <platform/win32/gdi.h>

#include "gdi/lock.h"
#include "gdi/screen.h"

namespace {

struct Metric {
    int index;
    int value;
};

// Metrics that do not depend on the screen size. The lookup is a linear search by index, so the
// order of entries is free.
constexpr Metric metrics[] = {
    {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16},    {SM_CYCAPTION, 19},     {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 3},    {SM_CYDLGFRAME, 3},     {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},    {SM_CXICON, 32},       {SM_CYICON, 32},        {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},    {SM_CYMENU, 19},       {SM_CYVSCROLL, 16},     {SM_CXHSCROLL, 16},
    {SM_CXMIN, 112},      {SM_CYMIN, 27},        {SM_CXSIZE, 18},        {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},      {SM_CYFRAME, 4},       {SM_CXMINTRACK, 112},   {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},   {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75},
    {SM_CXEDGE, 2},       {SM_CYEDGE, 2},        {SM_CXSMICON, 16},      {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15}, {SM_CXSMSIZE, 12},     {SM_CYSMSIZE, 14},      {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},  {SM_CXDRAG, 4},        {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13}, {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
};

} // namespace

// Screen-dependent metrics are worked out from the screen surface on each call; the others come
// from the table.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXMAXTRACK:
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK: {
        // Taken before the surface is fetched and held until the size has been read, since
        // surfaces do no locking of their own.
        auto lock = platform::gdi::lock_drawing();
        const auto screen = platform::gdi::screen_surface();
        // An index missing from this list is measured vertically, so a new width case above must
        // be added here too.
        const bool horizontal = index == SM_CXSCREEN || index == SM_CXFULLSCREEN ||
                                index == SM_CXMAXIMIZED || index == SM_CXMAXTRACK;
        const int size = horizontal ? screen->width() : screen->height();
        // The full-screen area leaves out the caption; maximised windows overhang by the frame.
        if (index == SM_CYFULLSCREEN) return size - 19;
        // 4 is the frame width on each side and 19 above the caption height; both repeat table
        // values and must change with them. A screen 800 wide gives 808 maximised and 812 as the
        // track limit; 600 high gives 581 for the full-screen area.
        if (index == SM_CXMAXIMIZED || index == SM_CYMAXIMIZED) return size + 2 * 4;
        if (index == SM_CXMAXTRACK || index == SM_CYMAXTRACK) return size + 2 * 4 + 4;
        return size;
    }
    default:
        for (const Metric& m : metrics)
            if (m.index == index) return m.value;
        // An unknown index gives 0 without reporting an error.
        return 0;
    }
}
