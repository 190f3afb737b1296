// System colours, their brushes, scheme changes and metrics.
#include <gtest/gtest.h>

#include <atomic>

#include "canvas.h"
#include "gdi/sys_colours.h"

namespace {

// Pins the system colour table, the brushes made from it and the fixed metrics, using plain value
// tables and one test that changes a colour. That test reads the old face colour, sets a new one,
// looks at the result through a brush it fetched earlier, then puts the old colour back. The
// restore matters because the colours are global: without it this table would fail whenever it ran
// second.
TEST(SysColours, TheClassicStandardScheme) {
    struct Entry {
        int index;
        COLORREF colour;
    };
    for (const Entry e :
         {Entry{COLOR_BTNFACE, RGB(192, 192, 192)}, Entry{COLOR_BTNSHADOW, RGB(128, 128, 128)},
          Entry{COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, Entry{COLOR_3DDKSHADOW, RGB(0, 0, 0)},
          Entry{COLOR_3DLIGHT, RGB(192, 192, 192)}, Entry{COLOR_BTNTEXT, RGB(0, 0, 0)},
          Entry{COLOR_ACTIVECAPTION, RGB(0, 0, 128)}, Entry{COLOR_INFOBK, RGB(255, 255, 225)},
          Entry{COLOR_BACKGROUND, RGB(0, 128, 128)},
          Entry{COLOR_GRADIENTACTIVECAPTION, RGB(16, 132, 208)}})
        EXPECT_EQ(GetSysColor(e.index), e.colour) << e.index;
}

// Lives outside the test because the hook lambda captures nothing and can reach only static state.
std::atomic<int> changes{0};

TEST(SysColours, SetSysColorsChangesColoursBrushesAndCallsTheHook) {
    changes = 0;
    platform::gdi::set_sys_colour_change_hook([] { ++changes; });
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_TRUE(DeleteObject(face)); // shared: deleting does nothing
    gdi_test::Canvas c(2, 2);
    RECT r{0, 0, 2, 2};

    const INT index = COLOR_BTNFACE;
    const COLORREF old = GetSysColor(index), changed = RGB(212, 208, 200);
    ASSERT_TRUE(SetSysColors(1, &index, &changed));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), changed);
    // The brush was fetched before the change, so this fill shows that an existing handle follows
    // the new colour.
    FillRect(c.dc(), &r, face);
    EXPECT_EQ(c.at(1, 1), changed);
    EXPECT_EQ(changes.load(), 1);

    // Puts the shared table back; the count was checked before this second successful change.
    ASSERT_TRUE(SetSysColors(1, &index, &old));
    FillRect(c.dc(), &r, face);
    EXPECT_EQ(c.at(1, 1), old);
    EXPECT_FALSE(SetSysColors(1, nullptr, &old));
    platform::gdi::set_sys_colour_change_hook(nullptr);
    // Out-of-range indexes give a null brush and colour 0, which equals black.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(SystemMetrics, NinetySixDpiClassicValues) {
    struct Metric {
        int index;
        int value;
    };
    for (const Metric m :
         {Metric{SM_CXVSCROLL, 16}, Metric{SM_CYHSCROLL, 16}, Metric{SM_CYCAPTION, 19},
          Metric{SM_CXBORDER, 1}, Metric{SM_CXDLGFRAME, 3}, Metric{SM_CXICON, 32},
          Metric{SM_CYICON, 32}, Metric{SM_CYMENU, 19}, Metric{SM_CXMIN, 112}, Metric{SM_CYMIN, 27},
          Metric{SM_CXSIZE, 18}, Metric{SM_CXFRAME, 4}, Metric{SM_CXEDGE, 2},
          Metric{SM_CXSMICON, 16}, Metric{SM_CXDRAG, 4}, Metric{SM_CXMENUCHECK, 13},
          Metric{SM_CXSCREEN, 1024}, Metric{SM_CYSCREEN, 768}})
        EXPECT_EQ(GetSystemMetrics(m.index), m.value) << m.index;
    // An unknown metric index reads as 0.
    EXPECT_EQ(GetSystemMetrics(-5), 0);
}

} // namespace
