// The page dialog's size grip as a person meets it: what the corner shows, what the pointer
// turns into over it, and what dragging it does.
#include "panes/page_fixture.h"

namespace page_test {
namespace {

class Grip : public PageFixture {
protected:
    // The grip in screen coordinates.
    Rect grip_on_screen() const {
        const Rect client = Window(page.m_hWnd).client_area();
        const CRect g = page.m_rectGrip;
        return Rect(client.left + g.left, client.top + g.top, client.left + g.right, client.top + g.bottom);
    }
    // How many pixels of the grip are drawn in the grip's light or dark colours.
    size_t grip_strokes() const {
        const auto picture = screen.picture();
        const Rect g = grip_on_screen();
        return picture.count(GetSysColor(COLOR_BTNHIGHLIGHT), g) + picture.count(GetSysColor(COLOR_BTNSHADOW), g);
    }
    // The hit-test code the pointer finds over the grip.
    int hit_over_grip() {
        screen.mouse().move_to(Window(page.m_hWnd).client_area().centre());
        screen.mouse().move_to(grip_on_screen().bottom_right() - Offset{2, 2});
        return page.last_hit;
    }
};

struct GripCase {
    const char* what;
    BOOL visible;
    bool zoomed;
    bool drawn;
    bool sizes;
};

void PrintTo(const GripCase& c, std::ostream* out) { *out << c.what; }

class GripStates : public Grip, public ::testing::WithParamInterface<GripCase> {};

TEST_P(GripStates, DrawnUnlessHiddenOrZoomedAndHitWhileVisible) {
    const GripCase& c = GetParam();
    open_page();
    page.SetGripVisible(c.visible);
    if (c.zoomed) page.ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_EQ(page.IsZoomed() != FALSE, c.zoomed);
    screen.pump();

    EXPECT_EQ(grip_strokes() > 0, c.drawn);
    EXPECT_EQ(hit_over_grip(), c.sizes ? HTBOTTOMRIGHT : HTCLIENT);
}

INSTANTIATE_TEST_SUITE_P(States, GripStates,
                         ::testing::Values(GripCase{"shown", TRUE, false, true, true},
                                           GripCase{"hidden", FALSE, false, false, false},
                                           GripCase{"shown while zoomed", TRUE, true, false, true},
                                           GripCase{"hidden while zoomed", FALSE, true, false, false}));

TEST_F(Grip, HidingAndShowingRepaintsOnlyTheCorner) {
    open_page();
    screen.pump();
    ASSERT_GT(grip_strokes(), 0u);
    page.SetGripVisible(FALSE);
    CRect update;
    ASSERT_TRUE(page.GetUpdateRect(update));
    EXPECT_EQ(Rect(update), Rect(page.m_rectGrip));
    screen.pump();
    EXPECT_EQ(grip_strokes(), 0u);
    // The same value again asks for nothing.
    page.SetGripVisible(FALSE);
    EXPECT_FALSE(page.GetUpdateRect(update));
    page.SetGripVisible(TRUE);
    screen.pump();
    EXPECT_GT(grip_strokes(), 0u);
}

// The grip's corner is pressed and dragged by `by`; the window ends at the size given.
struct DragCase {
    const char* what;
    Offset by;
    SIZE window;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.what; }

class GripDrags : public Grip, public ::testing::WithParamInterface<DragCase> {};

TEST_P(GripDrags, DraggingSizesWithinTheTrackingSizesAndPinsFollow) {
    const DragCase& c = GetParam();
    open_page(200, 100);
    const HWND corner = add_control("Button", BS_PUSHBUTTON, {150, 60, 180, 80});
    page.PinControl(corner, ANCHOR_SE);
    page.SetMinimumTrackSize(CSize(150, 80));
    page.SetMaximumTrackSize(CSize(300, 200));
    screen.pump();

    const POINT start = grip_on_screen().bottom_right() - Offset{3, 3};
    EXPECT_TRUE(screen.run_modal([&] { screen.mouse().press_at(start); },
                                 [&] {
                                     ASSERT_TRUE(screen.wait_until([&] { return page.sizing.load(); }));
                                     screen.mouse().move_to(start + c.by);
                                     screen.mouse().release();
                                 }));
    const Rect after = Window(page.m_hWnd).rect();
    EXPECT_EQ(after.width(), c.window.cx);
    EXPECT_EQ(after.height(), c.window.cy);
    CRect client;
    page.GetClientRect(client);
    EXPECT_EQ(rect_in_page(corner), Rect(client.right - 50, client.bottom - 40, client.right - 20, client.bottom - 20));
}

// The page's frame is one pixel on each side: 200 x 100 inside is 202 x 102.
INSTANTIATE_TEST_SUITE_P(Drags, GripDrags,
                         ::testing::Values(DragCase{"outwards", {40, 30}, {242, 132}},
                                           DragCase{"inwards past the minimum", {-100, -100}, {150, 80}},
                                           DragCase{"outwards past the maximum", {200, 200}, {300, 200}},
                                           DragCase{"wider only", {25, 0}, {227, 102}}));

TEST_F(Grip, APressOnAHiddenGripIsAClickOnThePage) {
    open_page(200, 100);
    page.SetGripVisible(FALSE);
    screen.pump();
    const POINT start = grip_on_screen().bottom_right() - Offset{3, 3};
    screen.mouse().press_at(start);
    screen.mouse().move_to(start + Offset{40, 30});
    screen.mouse().release();
    EXPECT_EQ(Window(page.m_hWnd).rect().width(), 202);
    EXPECT_EQ(Window(page.m_hWnd).rect().height(), 102);
}

} // namespace
} // namespace page_test
