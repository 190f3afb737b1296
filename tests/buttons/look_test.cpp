// The classic look where it carries meaning: the raised and pushed faces, the default
// button's black frame, the label's place and its disabled form, the check mark, the colours
// a parent chooses, group boxes, and repainting after a change.
#include <algorithm>

#include "button_fixture.h"

namespace button_test {
namespace {

COLORREF sys(int index) { return GetSysColor(index); }

// Measured from the brightest channel, so black gives 255 while pure yellow or blue gives 0: a
// strongly coloured background does not count as ink. A grey of 128 gives 127, just under the
// default level of `ink`.
int darkness(COLORREF c) { return 255 - std::max({GetRValue(c), GetGValue(c), GetBValue(c)}); }

// The bounding box of the pixels in `area` at least `level` dark (255 is black): where ink is.
Rect ink(const Picture& p, const Rect& area, int level = 128) {
    // Starts inside out, with left at the area's right edge and so on, so the first dark pixel
    // sets all four sides.
    Rect box{area.right, area.bottom, area.left, area.top};
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            if (darkness(p.at(x, y)) >= level) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive: a single dark pixel at (7, 9) gives the box {7,
                // 9, 8, 10}, one wide and one high.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    // With no ink the box is still inside out; it becomes a zero Rect, so callers can test
    // `empty()` or compare boxes.
    return box.empty() ? Rect{} : box;
}

// Inside the 3-D edge and the focus rectangle of a push button of this size.
Rect face_inside(const Window& w) { return Rect{5, 5, w.rect().width() - 5, w.rect().height() - 5}; }

TEST_F(ButtonTest, PushButtonIsRaisedAndSinksWithItsLabelWhilePushed) {
    const HWND button = make(BS_PUSHBUTTON, "Push", {20, 20, 120, 50});
    const Window w(button);
    const Picture up = w.picture();
    EXPECT_EQ(up.at(0, 0), sys(COLOR_3DHILIGHT));
    // The button is 100 x 30, so (99, 29) is its last pixel and (98, 28) lies on the inner line of
    // the edge.
    EXPECT_EQ(up.at(99, 29), sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(up.at(98, 28), sys(COLOR_3DSHADOW));
    const Rect label_up = ink(up, face_inside(w));
    ASSERT_FALSE(label_up.empty());

    // The mouse button stays down until the release below, so the second picture shows the held
    // state.
    screen.mouse().press_at(w.centre());
    const Picture down = w.picture();
    EXPECT_EQ(down.at(0, 0), sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(down.at(1, 1), sys(COLOR_3DSHADOW));
    EXPECT_EQ(down.at(99, 29), sys(COLOR_WINDOWFRAME));
    const Rect label_down = ink(down, face_inside(w));
    // The label moves by one pixel right and down; the equal width below shows it was shifted, not
    // cut off or redrawn at another size.
    EXPECT_EQ(label_down.left, label_up.left + 1);
    EXPECT_EQ(label_down.top, label_up.top + 1);
    EXPECT_EQ(label_down.width(), label_up.width());

    screen.mouse().release();
    EXPECT_EQ(ink(w.picture(), face_inside(w)), label_up);
}

TEST_F(ButtonTest, DefaultButtonHasABlackFrameThatFollowsSetStyle) {
    const HWND button = make(BS_DEFPUSHBUTTON);
    const Window w(button);
    EXPECT_EQ(w.pixel(0, 0), sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(w.pixel(50, 29), sys(COLOR_WINDOWFRAME));
    // The frame takes the outermost pixel, so the raised edge starts one pixel further in than on
    // a plain push button.
    EXPECT_EQ(w.pixel(1, 1), sys(COLOR_3DHILIGHT));
    SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    screen.pump();
    EXPECT_EQ(w.pixel(0, 0), sys(COLOR_3DHILIGHT));
    // The style changes but no repaint is requested, so the old frameless picture has to remain
    // after the pump.
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE); // no redraw asked
    screen.pump();
    EXPECT_EQ(w.pixel(0, 0), sys(COLOR_3DHILIGHT));
}

TEST_F(ButtonTest, FocusRectangleIsDrawnInsideTheEdge) {
    // An empty label keeps text out of the pixels sampled here.
    const HWND button = make(BS_PUSHBUTTON, "");
    const Window w(button);
    EXPECT_EQ(w.pixel(3, 3), sys(COLOR_3DFACE));
    SetFocus(button);
    screen.pump();
    // Every other pixel of the frame is inverted.
    const int inverted = w.pixel(3, 3) != sys(COLOR_3DFACE) ? 3 : 4;
    // The dots may start on either pixel, so the test finds the phase first. If (3, 3) is still
    // the face colour, (4, 3) must be inverted and (5, 3) must not be.
    EXPECT_NE(w.pixel(inverted, 3), sys(COLOR_3DFACE));
    EXPECT_EQ(w.pixel(inverted + 1, 3), sys(COLOR_3DFACE));
    SetFocus(parent);
    screen.pump();
    EXPECT_EQ(w.pixel(inverted, 3), sys(COLOR_3DFACE));
}

TEST_F(ButtonTest, DisabledLabelIsEmbossed) {
    const HWND button = make(BS_PUSHBUTTON, "Disabled");
    const Window w(button);
    const Rect inside = face_inside(w);
    // Level 200 accepts near-black only, which shows that the enabled label is drawn dark and
    // makes its absence below meaningful.
    EXPECT_FALSE(ink(w.picture(), inside, 200).empty()); // black text
    EnableWindow(button, FALSE);
    screen.pump();
    const Picture disabled = w.picture();
    EXPECT_TRUE(ink(disabled, inside, 200).empty());
    EXPECT_GT(disabled.count(sys(COLOR_3DHILIGHT), inside), 0u);
    // The lower level of 100 picks up the grey that level 200 passes over, so the label is still
    // there, only lighter.
    EXPECT_FALSE(ink(disabled, inside, 100).empty()); // the grey part
}

// Where the label goes for each alignment style, in a 100 x 60 push button.
struct AlignCase {
    DWORD style;
    const char* text;
    // Each flag is checked both ways: false means the label must stay clear of that side, so a
    // centred label has four false flags.
    bool left, right, top, bottom; // the label hugs that side (within 10 pixels)
};

class Alignment : public ButtonTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheLabel) {
    const AlignCase& c = GetParam();
    const HWND button = make(BS_PUSHBUTTON | c.style, c.text, {20, 20, 120, 80});
    // The area leaves out the 3 pixels of the edge, whose dark lines would count as ink.
    // Coordinates remain those of the whole 100 x 60 button, as the limits 10, 90 and 50 below
    // expect.
    const Rect label = ink(Window(button).picture(), Rect{3, 3, 97, 57});
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.left < 10, c.left) << c.text;
    EXPECT_EQ(label.right > 90, c.right) << c.text;
    EXPECT_EQ(label.top < 10, c.top) << c.text;
    EXPECT_EQ(label.bottom > 50, c.bottom) << c.text;
}

// The styles combine freely: the "Corner" case takes its vertical place from BS_BOTTOM and its
// horizontal place from BS_LEFT.
INSTANTIATE_TEST_SUITE_P(
    Styles, Alignment,
    ::testing::Values(AlignCase{0, "Mid", false, false, false, false},
                      AlignCase{BS_LEFT, "Left", true, false, false, false},
                      AlignCase{BS_RIGHT, "Right", false, true, false, false},
                      AlignCase{BS_TOP, "Top", false, false, true, false},
                      AlignCase{BS_BOTTOM | BS_LEFT, "Corner", true, false, false, true},
                      // Three lines filling the height: wrapped and centred as a block.
                      AlignCase{BS_MULTILINE, "wrapping words onto lines here", false, false, true, true}));

TEST_F(ButtonTest, CheckBoxShowsItsStateOnTheParentsBackground) {
    static const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    // Must be set before `make`, which already pumps the first paint and with it the request for a
    // brush.
    log.static_brush = yellow;
    const HWND box = make(BS_AUTOCHECKBOX, "Box", {20, 20, 160, 44});
    const Window w(box);
    // The control is 24 high, so the 13-pixel box starts at row (24 - 13) / 2 = 5. Two pixels of
    // border on each side leave columns 2 to 10 and rows 7 to 15 for the mark.
    const Rect mark{2, 7, 11, 16}; // inside the 13-pixel box, vertically centred
    EXPECT_EQ(w.pixel(130, 12), RGB(255, 255, 0));
    // The inside of the box keeps the window colour; the parent's brush fills only around it.
    EXPECT_EQ(w.pixel(6, 12), sys(COLOR_WINDOW));
    EXPECT_EQ(w.picture().count(sys(COLOR_WINDOWTEXT), mark), 0u);
    EXPECT_TRUE(std::find(log.colour_requests.begin(), log.colour_requests.end(),
                          static_cast<UINT>(WM_CTLCOLORSTATIC)) != log.colour_requests.end());
    screen.mouse().click_at(w.centre());
    // A loose lower bound, so the test does not depend on the exact shape of the mark.
    EXPECT_GT(w.picture().count(sys(COLOR_WINDOWTEXT), mark), 5u);
}

TEST_F(ButtonTest, PushButtonsAskForTheButtonBrushButKeepTheSystemFace) {
    static const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    log.button_brush = yellow;
    const HWND button = make(BS_PUSHBUTTON);
    EXPECT_TRUE(std::find(log.colour_requests.begin(), log.colour_requests.end(),
                          static_cast<UINT>(WM_CTLCOLORBTN)) != log.colour_requests.end());
    // This point lies inside the edge and left of the label, so it shows the plain face: the
    // parent is asked, but its yellow is not used.
    EXPECT_EQ(Window(button).pixel(4, 15), sys(COLOR_3DFACE));
}

TEST_F(ButtonTest, GroupBoxFramesWithoutFillingAndLetsClicksThrough) {
    static const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    log.static_brush = blue;
    // One button is created before the group box and one after it, so the clicks below are tried
    // on siblings on both sides of it in the window order.
    const HWND inner_first = make(BS_PUSHBUTTON, "In", {40, 60, 100, 90}, 1);
    const HWND group = make(BS_GROUPBOX, "Group", {20, 20, 260, 160}, 2);
    const HWND inner_last = make(BS_PUSHBUTTON, "In", {140, 60, 200, 90}, 3);
    const Window w(group);
    const Picture p = w.picture();
    // The etched frame: a shadow line with a highlight line inside, below the caption's top.
    EXPECT_EQ(p.at(0, 100), sys(COLOR_3DSHADOW));
    EXPECT_EQ(p.at(1, 100), sys(COLOR_3DHILIGHT));
    // The group box is 240 x 140, so column 239 and row 139 are its last ones, and both show the
    // highlight.
    EXPECT_EQ(p.at(239, 100), sys(COLOR_3DHILIGHT));
    EXPECT_EQ(p.at(120, 138), sys(COLOR_3DSHADOW));
    EXPECT_EQ(p.at(120, 139), sys(COLOR_3DHILIGHT));
    EXPECT_EQ(p.at(120, 100), sys(COLOR_3DFACE)); // the parent, not the group's brush
    EXPECT_FALSE(ink(p, Rect{8, 0, 80, 20}).empty()); // the caption
    EXPECT_EQ(p.at(150, 2), RGB(0, 0, 255));      // its band on the chosen background
    // The point is in screen coordinates: the group covers (120, 120) to (360, 260), so (150, 150)
    // is well inside it. HTTRANSPARENT passes the mouse on to the window underneath.
    EXPECT_EQ(static_cast<LONG>(SendMessageA(group, WM_NCHITTEST, 0, MAKELPARAM(150, 150))), HTTRANSPARENT);

    screen.mouse().click_at(Window(inner_first).centre());
    screen.mouse().click_at(Window(inner_last).centre());
    EXPECT_EQ(log.count(1, BN_CLICKED), 1);
    EXPECT_EQ(log.count(3, BN_CLICKED), 1);
    EXPECT_EQ(log.count(2, BN_CLICKED), 0);
}

TEST_F(ButtonTest, GroupBoxFontChangeLeavesNothingOfTheOldLook) {
    static const HFONT big = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const HWND group = make(BS_GROUPBOX, "Group", {20, 20, 260, 160});
    SendMessageA(group, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    screen.pump();
    const Window w(group);
    // A strip that the 24-pixel caption reaches into and the small one does not; any ink left here
    // after the change back is a remnant.
    const Rect below_small_caption{8, 14, 100, 30};
    // Asserted first, because an empty strip at this stage would make the later check pass without
    // proving anything.
    ASSERT_FALSE(ink(w.picture(), below_small_caption).empty());
    SendMessageA(group, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    screen.pump();
    const Picture p = w.picture();
    // Level 100 rather than the default, so that a leftover grey frame line is caught as well as
    // black text.
    EXPECT_TRUE(ink(p, below_small_caption, 100).empty());     // old caption and frame line gone
    EXPECT_FALSE(ink(p, Rect{8, 0, 60, 14}).empty());          // the new caption
    // The top line of the frame follows the caption's height, so the smaller font moves it up to
    // row 6.
    EXPECT_EQ(p.at(120, 6), sys(COLOR_3DSHADOW));              // the new frame line
}

TEST_F(ButtonTest, TextAndFontChangesRepaint) {
    const HWND button = make(BS_PUSHBUTTON, "i");
    const Window w(button);
    const Rect inside = face_inside(w);
    const LONG narrow = ink(w.picture(), inside).width();
    SetWindowTextA(button, "Wide text");
    screen.pump();
    const Rect wide = ink(w.picture(), inside);
    EXPECT_GT(wide.width(), narrow);

    static const HFONT big = CreateFontA(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)), big);
    screen.pump();
    // Height is compared with the same text before the font change, so the growth comes from the
    // font alone.
    EXPECT_GT(ink(w.picture(), inside).height(), wide.height());
}

} // namespace
} // namespace button_test
