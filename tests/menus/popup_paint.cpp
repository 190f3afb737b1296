// The classic look of a popup menu's window.
#include <gtest/gtest.h>

#include <vector>

#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "gdi/canvas.h"
#include "user/menu/popup_layout.h"
#include "user/menu/popup_paint.h"

namespace {

using platform::user::MenuItem;

// Paints a popup menu into an off-screen canvas and checks the layout and colours without any
// window. The sample supplies one item of each kind, and the fixture lays it out, sizes the canvas
// to fit and repaints on request. The tests then look for system colours at single pixels or
// anywhere within a rectangle. They address items by position: 0 checked with an accelerator after
// the tab, 1 separator, 2 submenu, 3 grayed, 4 plain.
std::vector<MenuItem> sample() {
    return {
            MenuItem{MF_CHECKED, 1, "&Checked\tCtrl+K", nullptr},
            MenuItem{MF_SEPARATOR, 0, "", nullptr},
            MenuItem{MF_POPUP, 0, "&More", nullptr},
            MenuItem{MF_GRAYED, 2, "&Grayed", nullptr},
            MenuItem{0, 3, "&Plain", nullptr},
    };
}

// Right and bottom are exclusive, as usual for a RECT, and an empty rectangle gives false.
bool any_in(const gdi_test::Canvas& c, const RECT& r, COLORREF colour) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (c.at(x, y) == colour) return true;
    return false;
}

// The members depend on their order: `layout` is computed from `items`, and `canvas` takes its
// size from `layout`.
class PopupPaint : public ::testing::Test {
protected:
    void paint(int selected) {
        // Wipes the previous paint with a colour the tests never look for, so whatever they find
        // comes from this pass. A `selected` of -1 highlights nothing.
        canvas.fill(RGB(1, 2, 3));
        platform::user::paint_popup(canvas.dc(), layout, items, selected);
    }
    std::vector<MenuItem> items = sample();
    platform::user::PopupLayout layout = platform::user::layout_popup(items);
    gdi_test::Canvas canvas{layout.size.cx, layout.size.cy};
    // The column at the left of an item, where the check mark goes; `arrow` is the equally wide
    // column at the right.
    RECT gutter(std::size_t i) const {
        const RECT& r = layout.items[i];
        return RECT{r.left, r.top, r.left + layout.gutter, r.bottom};
    }
    RECT arrow(std::size_t i) const {
        const RECT& r = layout.items[i];
        return RECT{r.right - layout.gutter, r.top, r.right, r.bottom};
    }
};

TEST_F(PopupPaint, ItemsStackInsideTheFrame) {
    // An assertion, since the checks below index `layout.items` by the positions in `items`.
    ASSERT_EQ(layout.items.size(), items.size());
    EXPECT_EQ(layout.items[0].top, platform::user::popup_frame);
    // Each item starts where the one before it ends, with no gap or overlap.
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_EQ(layout.items[i].top, layout.items[i - 1].bottom);
    EXPECT_LT(layout.items[1].bottom - layout.items[1].top, layout.items[0].bottom - layout.items[0].top);
    EXPECT_EQ(layout.size.cy, layout.items.back().bottom + platform::user::popup_frame);
}

TEST_F(PopupPaint, RaisedFrameMenuFaceAndHighlight) {
    paint(4);
    const int w = layout.size.cx, h = layout.size.cy;
    EXPECT_EQ(canvas.at(1, 1), GetSysColor(COLOR_3DHILIGHT));
    // The last pixel is at size minus one. The bottom right edge has two layers, dark shadow
    // outside and plain shadow one pixel further in.
    EXPECT_EQ(canvas.at(w - 1, h - 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.at(w - 2, h - 2), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.at(2, 2), GetSysColor(COLOR_MENU));
    const RECT& plain = layout.items[4];
    EXPECT_EQ(canvas.at(plain.left + 1, plain.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(any_in(canvas, plain, GetSysColor(COLOR_HIGHLIGHTTEXT)));
    // Selecting an item replaces its text colour entirely; no normal menu text may remain in the
    // row.
    EXPECT_FALSE(any_in(canvas, plain, GetSysColor(COLOR_MENUTEXT)));
}

TEST_F(PopupPaint, CheckMarksArrowsAndSeparators) {
    paint(-1);
    EXPECT_TRUE(any_in(canvas, gutter(0), GetSysColor(COLOR_MENUTEXT)));   // the check mark
    EXPECT_FALSE(any_in(canvas, gutter(4), GetSysColor(COLOR_MENUTEXT)));  // none when unchecked
    EXPECT_TRUE(any_in(canvas, arrow(2), GetSysColor(COLOR_MENUTEXT)));    // a popup's arrow
    EXPECT_FALSE(any_in(canvas, arrow(4), GetSysColor(COLOR_MENUTEXT)));
    // A separator is an etched line, so both its dark and its light shade must appear.
    EXPECT_TRUE(any_in(canvas, layout.items[1], GetSysColor(COLOR_3DSHADOW)));
    EXPECT_TRUE(any_in(canvas, layout.items[1], GetSysColor(COLOR_3DHILIGHT)));
}

TEST_F(PopupPaint, GrayedItemsAreEmbossedOrGrayWhenHighlighted) {
    paint(-1);
    const RECT& grayed = layout.items[3];
    EXPECT_FALSE(any_in(canvas, grayed, GetSysColor(COLOR_MENUTEXT)));
    // Embossed text is drawn in two shades, a light one and a shadow, and never in the normal text
    // colour.
    EXPECT_TRUE(any_in(canvas, grayed, GetSysColor(COLOR_3DHILIGHT)));
    EXPECT_TRUE(any_in(canvas, grayed, GetSysColor(COLOR_3DSHADOW)));
    // Repainting refills the canvas first, so the embossed pixels of the first pass cannot satisfy
    // the checks below.
    paint(3);
    EXPECT_TRUE(any_in(canvas, grayed, GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_FALSE(any_in(canvas, grayed, GetSysColor(COLOR_HIGHLIGHTTEXT)));
}

TEST_F(PopupPaint, AcceleratorTextIsRightAligned) {
    paint(-1);
    const RECT& r = layout.items[0];
    // The widest label and the accelerator leave ink close to the accelerator column.
    const RECT right_part{r.right - layout.gutter - 6, r.top, r.right - layout.gutter, r.bottom};
    EXPECT_TRUE(any_in(canvas, right_part, GetSysColor(COLOR_MENUTEXT)));
    const RECT& plain = layout.items[4];
    // Reaches through the arrow column as well, since this item has neither an accelerator nor a
    // submenu to draw there.
    const RECT plain_right{plain.right - layout.gutter - 6, plain.top, plain.right, plain.bottom};
    EXPECT_FALSE(any_in(canvas, plain_right, GetSysColor(COLOR_MENUTEXT)));
}

} // namespace
