// Pinned controls of the page dialog: where each anchor pair takes them, how they are moved,
// which of them are repainted, and when a layout pass runs at all.
#include "panes/page_fixture.h"

namespace page_test {
namespace {

// The control starts at (20, 10)-(60, 30) in a client area of `pinned_at`.
struct PinCase {
    const char* what;
    SIZE pinned_at;
    SIZE resized_to;
    CSize anchorTL;
    CSize anchorBR;
    Rect expected;
    // The placement flags the control is given by the first resize; none when it must not be
    // touched.
    std::vector<UINT> flags;
};

constexpr UINT kept_order = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

void PrintTo(const PinCase& c, std::ostream* out) { *out << c.what; }

class Pinning : public PageFixture, public ::testing::WithParamInterface<PinCase> {};

TEST_P(Pinning, AnchorsMoveAndStretchWithTruncatedPercentages) {
    const PinCase& c = GetParam();
    open_page(c.pinned_at.cx, c.pinned_at.cy);
    const HWND control = add_control("Button", BS_PUSHBUTTON, {20, 10, 60, 30});
    PlacementRecorder& placed = record(control);
    page.PinControl(control, c.anchorTL, c.anchorBR);

    set_client(c.resized_to.cx, c.resized_to.cy);
    EXPECT_EQ(rect_in_page(control), c.expected);
    EXPECT_EQ(placed.flags, c.flags);

    // Back to the size it was pinned at, back to where it was.
    set_client(c.pinned_at.cx, c.pinned_at.cy);
    EXPECT_EQ(rect_in_page(control), Rect(20, 10, 60, 30));
}

const SIZE small{200, 100};
const SIZE large{301, 150};

INSTANTIATE_TEST_SUITE_P(
    Anchors, Pinning,
    ::testing::Values(
        PinCase{"NW alone never moves", small, large, ANCHOR_NW, ANCHOR_NONE, {20, 10, 60, 30}, {}},
        PinCase{"NW to SE stretches", small, large, ANCHOR_NW, ANCHOR_SE, {20, 10, 161, 80},
                {kept_order | SWP_NOMOVE}},
        PinCase{"SE alone moves with the corner", small, large, ANCHOR_SE, ANCHOR_NONE, {121, 60, 161, 80},
                {kept_order | SWP_NOSIZE}},
        PinCase{"the same anchor twice keeps the size", small, large, ANCHOR_SE, ANCHOR_SE, {121, 60, 161, 80},
                {kept_order | SWP_NOSIZE}},
        PinCase{"50 percent of 301 is 150", small, large, ANCHOR_CENTER, ANCHOR_NONE, {70, 35, 110, 55},
                {kept_order | SWP_NOSIZE}},
        PinCase{"offsets taken at 301 truncate too", large, small, ANCHOR_CENTER, ANCHOR_NONE, {-30, -15, 10, 5},
                {kept_order | SWP_NOSIZE}},
        PinCase{"N to S stretches down, centred across", small, large, ANCHOR_N, ANCHOR_S, {70, 10, 110, 80},
                {kept_order}},
        PinCase{"W to E stretches across, centred down", small, large, ANCHOR_W, ANCHOR_E, {20, 35, 161, 55},
                {kept_order}},
        PinCase{"NE alone follows the right edge", small, large, ANCHOR_NE, ANCHOR_NONE, {121, 10, 161, 30},
                {kept_order | SWP_NOSIZE}},
        PinCase{"SW alone follows the bottom edge", small, large, ANCHOR_SW, ANCHOR_NONE, {20, 60, 60, 80},
                {kept_order | SWP_NOSIZE}}));

// What pinning makes of a control, by its class and style.
struct ClassCase {
    const char* class_name;
    DWORD style;
    bool clip_siblings;
    bool watch_hscroll;
    bool force_repaint;
};

class PinnedClasses : public PageFixture, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(PinnedClasses, ClassNameAndStyleDecideClippingAndRepainting) {
    const ClassCase& c = GetParam();
    open_page();
    const HWND control = add_control(c.class_name, c.style, {20, 10, 60, 30});
    ASSERT_NE(control, nullptr);
    page.PinControl(control, ANCHOR_NW);
    ASSERT_EQ(page.m_arrPinned.GetSize(), 1);
    const PINNED_CONTROL& pin = page.m_arrPinned[0];
    EXPECT_EQ(pin.hWnd, control);
    EXPECT_EQ((::GetWindowLong(control, GWL_STYLE) & WS_CLIPSIBLINGS) != 0, c.clip_siblings);
    EXPECT_EQ(pin.bWatchHScroll != FALSE, c.watch_hscroll);
    EXPECT_EQ(pin.bForceRepaint != FALSE, c.force_repaint);
}

std::string class_case_name(const ::testing::TestParamInfo<ClassCase>& info) {
    return std::string(info.param.class_name) + "_" + std::to_string(info.param.style);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, PinnedClasses,
    ::testing::Values(ClassCase{"Button", BS_PUSHBUTTON, false, false, false},
                      ClassCase{"Button", BS_DEFPUSHBUTTON, true, false, false},
                      ClassCase{"Button", BS_AUTOCHECKBOX, true, false, false},
                      ClassCase{"Button", BS_AUTORADIOBUTTON, true, false, false},
                      ClassCase{"Button", BS_GROUPBOX, true, false, false},
                      ClassCase{"Button", BS_OWNERDRAW, true, false, false},
                      ClassCase{"Button", BS_USERBUTTON, false, false, false},
                      ClassCase{"Static", SS_LEFT, false, false, true},
                      ClassCase{"Static", SS_CENTER, false, false, true},
                      ClassCase{"Static", SS_RIGHT, false, false, true},
                      ClassCase{"Static", SS_BLACKFRAME, false, false, false},
                      ClassCase{"Static", SS_BLACKRECT | SS_CENTERIMAGE, false, false, true}),
    class_case_name);

TEST_F(PageFixture, OnlyLiveChildrenOfThePageArePinned) {
    open_page();
    const HWND stranger = ::CreateWindowEx(0, "Button", "elsewhere", WS_CHILD | WS_VISIBLE, 300, 10, 40, 20,
                                           host.m_hWnd, nullptr, nullptr, nullptr);
    page.PinControl(stranger, ANCHOR_SE);
    page.PinControl(reinterpret_cast<HWND>(0x5a5a), ANCHOR_SE);
    EXPECT_EQ(page.m_arrPinned.GetSize(), 0);

    // A pinned control destroyed later does not keep the others from moving.
    const HWND gone = add_control("Button", BS_PUSHBUTTON, {20, 10, 60, 30});
    const HWND kept = add_control("Button", BS_PUSHBUTTON, {20, 40, 60, 60});
    page.PinControl(gone, ANCHOR_SE);
    page.PinControl(kept, ANCHOR_SE);
    ::DestroyWindow(gone);
    set_client(300, 150);
    EXPECT_EQ(rect_in_page(kept), Rect(120, 90, 160, 110));
}

// WM_SIZE with each kind: the control is put out of place, then the page is told it was sized.
struct SizeKindCase {
    UINT kind;
    bool lays_out;
};

class SizeKinds : public PageFixture, public ::testing::WithParamInterface<SizeKindCase> {};

TEST_P(SizeKinds, MaxShowAndMaxHideDoNotLayOut) {
    open_page();
    const HWND control = add_control("Button", BS_PUSHBUTTON, {20, 10, 60, 30});
    page.PinControl(control, ANCHOR_NW);
    ::SetWindowPos(control, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    page.SendMessage(WM_SIZE, GetParam().kind, MAKELPARAM(200, 100));
    EXPECT_EQ(rect_in_page(control), GetParam().lays_out ? Rect(20, 10, 60, 30) : Rect(5, 5, 45, 25));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SizeKinds,
                         ::testing::Values(SizeKindCase{SIZE_RESTORED, true}, SizeKindCase{SIZE_MINIMIZED, true},
                                           SizeKindCase{SIZE_MAXIMIZED, true}, SizeKindCase{SIZE_MAXSHOW, false},
                                           SizeKindCase{SIZE_MAXHIDE, false}));

TEST_F(PageFixture, BeforeOnInitDialogSizeAndMinMaxInfoChangeNothing) {
    MINMAXINFO seen{};
    Rect control_after_size;
    page.before_init = [&](TestPage& p) {
        const HWND control = ::CreateWindowEx(0, "Button", "b", WS_CHILD | WS_VISIBLE, 20, 10, 40, 20, p.m_hWnd,
                                              nullptr, nullptr, nullptr);
        p.PinControl(control, ANCHOR_SE);
        p.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 500));
        control_after_size = rect_in_page(control);
        seen.ptMinTrackSize = POINT{7, 7};
        seen.ptMaxTrackSize = POINT{9, 9};
        seen.ptMaxSize = POINT{11, 11};
        p.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&seen));
    };
    open_page();
    EXPECT_EQ(control_after_size, Rect(20, 10, 60, 30));
    EXPECT_EQ(seen.ptMinTrackSize.x, 7);
    EXPECT_EQ(seen.ptMaxTrackSize.x, 9);
    EXPECT_EQ(seen.ptMaxSize.x, 11);
    EXPECT_TRUE(page.m_bLayoutReady);
}

TEST_F(PageFixture, MinMaxInfoGivesOnlyWhatIsImposed) {
    CRect initial;
    page.before_init = [&](TestPage& p) { p.GetWindowRect(initial); };
    open_page(300, 200);
    const auto ask = [&] {
        MINMAXINFO info{};
        info.ptMinTrackSize = POINT{1, 2};
        info.ptMaxTrackSize = POINT{3, 4};
        info.ptMaxPosition = POINT{5, 6};
        info.ptMaxSize = POINT{7, 8};
        page.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    };
    MINMAXINFO info = ask();
    // The minimum is the window's size when OnInitDialog ran, whatever it has become since.
    EXPECT_EQ(info.ptMinTrackSize.x, initial.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, initial.Height());
    EXPECT_EQ(info.ptMaxTrackSize.x, 3);
    EXPECT_EQ(info.ptMaxPosition.x, 5);
    EXPECT_EQ(info.ptMaxSize.x, 7);

    page.SetMaximumTrackSize(CSize(400, 300));
    page.SetZoomedRect(CRect(10, 20, 110, 220));
    page.ClearMinimumTrackSize();
    info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, 1);
    EXPECT_EQ(info.ptMaxTrackSize.x, 400);
    EXPECT_EQ(info.ptMaxTrackSize.y, 300);
    EXPECT_EQ(info.ptMaxPosition.x, 10);
    EXPECT_EQ(info.ptMaxPosition.y, 20);
    EXPECT_EQ(info.ptMaxSize.x, 100);
    EXPECT_EQ(info.ptMaxSize.y, 200);

    page.ClearMaximumTrackSize();
    page.ClearZoomedRect();
    page.SetMinimumTrackSize(CSize(50, 60));
    info = ask();
    EXPECT_EQ(info.ptMinTrackSize.x, 50);
    EXPECT_EQ(info.ptMaxTrackSize.x, 3);
    EXPECT_EQ(info.ptMaxSize.x, 7);
}

TEST_F(PageFixture, StaticTextsRepaintAfterEveryPassFramesOnlyWhenMoved) {
    open_page();
    const HWND text = add_control("Static", SS_LEFT, {20, 10, 60, 30});
    const HWND frame = add_control("Static", SS_BLACKFRAME, {20, 40, 60, 60});
    PlacementRecorder& text_paints = record(text);
    PlacementRecorder& frame_paints = record(frame);
    page.PinControl(text, ANCHOR_NW);
    page.PinControl(frame, ANCHOR_NW);
    screen.pump();
    text_paints.paints = frame_paints.paints = 0;

    // Neither moves; the text is repainted at once, before the resize returns.
    set_client(250, 120);
    EXPECT_EQ(text_paints.paints, 1);
    EXPECT_EQ(frame_paints.paints, 0);
    EXPECT_TRUE(text_paints.flags.empty());
    EXPECT_TRUE(frame_paints.flags.empty());
}

TEST_F(PageFixture, APageWithoutPinsStillRedrawsItsGrip) {
    open_page(200, 100);
    set_client(150, 80);
    const int grip = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(Rect(page.m_rectGrip), Rect(150 - grip, 80 - GetSystemMetrics(SM_CYHSCROLL), 150, 80));
    screen.pump();
    // A pass over no pins (an empty batch) asks for the grip to be painted, and nothing else.
    page.RepositionControls();
    CRect update;
    ASSERT_TRUE(page.GetUpdateRect(update));
    EXPECT_EQ(Rect(update), Rect(page.m_rectGrip));
}

TEST_F(PageFixture, DestroyingThePageDropsItsPins) {
    open_page();
    page.PinControl(add_control("Button", BS_PUSHBUTTON, {20, 10, 60, 30}), ANCHOR_SE);
    ASSERT_EQ(page.m_arrPinned.GetSize(), 1);
    page.DestroyWindow();
    EXPECT_EQ(page.m_arrPinned.GetSize(), 0);
    EXPECT_TRUE(page.m_bLayoutReady);
}

// The layer has no list box of its own: a window of an application class named "ListBox"
// stands in, with a horizontal scroll bar whose numbers the test sets.
HWND add_list_box(CWnd& page, RECT r) {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "ListBox";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return ::CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, page.m_hWnd, nullptr, nullptr, nullptr);
}

void scroll_to(HWND list, int pos) {
    // 200 columns, 100 in view: the last position a page can start at is 100.
    const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 100, pos, 0};
    ::SetScrollInfo(list, SB_HORZ, &info, TRUE);
}

TEST_F(PageFixture, AListBoxRepaintsWhenItsScrollPositionNoLongerFits) {
    open_page(200, 100);
    const HWND list = add_list_box(page, {10, 10, 110, 60});
    PlacementRecorder& list_paints = record(list);
    page.PinControl(list, ANCHOR_NW, ANCHOR_SE);
    ASSERT_TRUE(page.m_arrPinned[0].bWatchHScroll);
    ASSERT_FALSE(page.m_arrPinned[0].bForceRepaint);
    screen.pump();

    // Scrolled to the right end, it grows 50 wider: 100 > 100 - 50.
    scroll_to(list, 100);
    list_paints.paints = 0;
    set_client(250, 100);
    EXPECT_TRUE(page.m_arrPinned[0].bForceRepaint);
    EXPECT_EQ(list_paints.paints, 1);

    // A pass that does not move it keeps the decision.
    page.RepositionControls();
    EXPECT_EQ(list_paints.paints, 2);

    // Taller only: nothing to gain across, so no repaint, until it moves again.
    set_client(250, 130);
    EXPECT_FALSE(page.m_arrPinned[0].bForceRepaint);
    EXPECT_EQ(list_paints.paints, 2);

    // Scrolled to 40, it grows 50 wider: 40 is not past 100 - 50.
    scroll_to(list, 40);
    set_client(300, 130);
    EXPECT_FALSE(page.m_arrPinned[0].bForceRepaint);
    EXPECT_EQ(list_paints.paints, 2);
    EXPECT_EQ(rect_in_page(list), Rect(10, 10, 210, 90));
}

} // namespace
} // namespace page_test
