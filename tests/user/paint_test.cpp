// Painting: update regions and the generated WM_PAINT, BeginPaint's erase, clipping by the
// clip styles, and the frame the layer draws.
#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// Drives invalidation, painting, clipping and frame drawing through windows of the logging
// classes, then checks the logged messages, the update region or pixels read back. The fixture
// empties the shared MessageLog before its tests, and tests that look at the log clear it again
// once the paints of window creation are drained or the window is shown. Where a test needs its
// own painter, an answer set on the log takes the place of DefWindowProc.
class Paint : public ::testing::Test {
protected:
    void SetUp() override { MessageLog::instance().clear(); }
    MessageLog& log = MessageLog::instance();
};

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);

// Runs the queue until it is empty and returns the messages it retrieved, in order. Sent messages
// such as WM_ERASEBKGND reach the procedure without being returned by PeekMessageA, so they show
// up in the log but not here. WM_PAINT is generated as long as an update region is left, so the
// loop ends only if the procedure validates, as DefWindowProc does.
std::vector<UINT> drain() {
    std::vector<UINT> seen;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        seen.push_back(msg.message);
        DispatchMessageA(&msg);
    }
    return seen;
}

// A logged window whose class has a background brush.
HWND painted(DWORD style, HWND parent, RECT rect) {
    return create_logged(style, parent, rect, 0, 0, MessageLog::painted_class());
}

// Takes client coordinates. GetPixel returns CLR_INVALID for a point outside the clipping region,
// which equals neither `white` nor `red`.
COLORREF pixel_of(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// Draws outside WM_PAINT, so the update region stays as it was. The DC from GetDC is clipped
// according to the window's styles, which is what the clipping tests measure with this.
void fill_client(HWND window, COLORREF colour) {
    const HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

TEST_F(Paint, PaintComesAfterPostedMessagesAndRepeatsUntilValidated) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 50, 50});
        log.set_answer([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_PAINT) return 0; // never validates
            return std::nullopt;
        });
        // The window was created visible and already has an update region, yet the posted message
        // must come out first: WM_PAINT is generated only when the queue has nothing else to give.
        PostMessageA(window, WM_USER, 0, 0);
        MSG msg;
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
            EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
            EXPECT_EQ(msg.hwnd, window);
            DispatchMessageA(&msg);
        }
        // Takes away the whole update region, which the answer above never did, so no further
        // WM_PAINT is generated.
        ValidateRect(window, nullptr);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        DestroyWindow(window);
    });
}

TEST_F(Paint, InvalidationsMergeIntoOnePaintAndBeginPaintValidates) {
    on_fresh_thread([&] {
        const HWND window = painted(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
        drain();
        RECT painted{};
        // Neither TRUE nor FALSE, so the EXPECT_FALSE below also fails if the painter never ran.
        BOOL erase_left = -1;
        log.set_answer([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(w, &ps);
            painted = ps.rcPaint;
            erase_left = ps.fErase;
            EndPaint(w, &ps);
            return 0;
        });
        RECT a{10, 10, 20, 20};
        RECT b{50, 60, 70, 80};
        InvalidateRect(window, &a, FALSE);
        InvalidateRect(window, &b, FALSE);
        EXPECT_EQ(drain(), std::vector<UINT>{WM_PAINT});
        // rcPaint is the bounding box of the merged region: left is the smaller of 10 and 50, top
        // the smaller of 10 and 60, right the larger of 20 and 70, bottom the larger of 20 and 80.
        EXPECT_EQ(painted.left, 10);
        EXPECT_EQ(painted.top, 10);
        EXPECT_EQ(painted.right, 70);
        EXPECT_EQ(painted.bottom, 80);
        EXPECT_FALSE(erase_left); // nothing asked for erasing
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
        DestroyWindow(window);
    });
}

TEST_F(Paint, BeginPaintErasesWithTheClassBrush) {
    on_fresh_thread([&] {
        const HWND window = painted(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 40, 40});
        drain();
        // Red sets the old pixels apart from the white of the class brush, so an erase can be
        // seen.
        fill_client(window, red);
        ASSERT_EQ(pixel_of(window, 5, 5), red);
        RECT part{0, 0, 10, 10};
        // TRUE marks the region for erasing. The WM_PAINT that drain() dispatches then goes to
        // DefWindowProc, whose BeginPaint sends WM_ERASEBKGND, clipped to these 10 by 10 pixels.
        InvalidateRect(window, &part, TRUE);
        drain();
        EXPECT_EQ(pixel_of(window, 5, 5), white);  // erased: inside the update region
        EXPECT_EQ(pixel_of(window, 20, 20), red);  // outside it
        // An erase the procedure refuses leaves fErase set for the painter.
        BOOL erase_left = FALSE;
        log.set_answer([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Zero tells BeginPaint that the background was not erased.
            if (m == WM_ERASEBKGND) return 0;
            if (m != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(w, &ps);
            erase_left = ps.fErase;
            EndPaint(w, &ps);
            return 0;
        });
        InvalidateRect(window, nullptr, TRUE);
        drain();
        EXPECT_TRUE(erase_left);
        DestroyWindow(window);
    });
}

struct ClipCase {
    DWORD parent_style;
    bool child_keeps_its_pixels;
    const char* what;
};

class ClipChildren : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipChildren, ParentDrawingLeavesOutChildrenOnlyWithTheStyle) {
    const ClipCase c = GetParam();
    on_fresh_thread([&] {
        const HWND parent = painted(WS_POPUP | WS_VISIBLE | c.parent_style, nullptr, {0, 0, 100, 100});
        const HWND child = painted(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30});
        drain();
        // The child is filled first, so that the parent's later fill is the one that either covers
        // it or is clipped around it.
        fill_client(child, white);
        fill_client(parent, red);
        EXPECT_EQ(pixel_of(parent, 50, 50), red);
        // Point (5, 5) of the child is (15, 15) in the parent, well inside the area the parent
        // fills.
        EXPECT_EQ(pixel_of(child, 5, 5), c.child_keeps_its_pixels ? white : red) << c.what;
        DestroyWindow(parent);
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, ClipChildren,
                         ::testing::Values(ClipCase{WS_CLIPCHILDREN, true, "clips children"},
                                           ClipCase{0, false, "draws over children"}));

TEST_F(Paint, ClipSiblingsLeavesOutTheSiblingAbove) {
    on_fresh_thread([&] {
        const HWND parent = painted(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
        // The test relies on the child created first standing above the one created after it. They
        // overlap from 25 to 50 on both axes, in the parent's coordinates.
        const HWND upper = painted(WS_CHILD | WS_VISIBLE, parent, {0, 0, 50, 50});
        const HWND lower = painted(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, parent, {25, 25, 75, 75});
        drain();
        fill_client(upper, white);
        fill_client(lower, red);
        EXPECT_EQ(pixel_of(upper, 40, 40), white); // the overlap stays the upper sibling's
        // This is (65, 65) in the parent, beyond the upper sibling, and shows that the fill did
        // take place.
        EXPECT_EQ(pixel_of(lower, 40, 40), red);
        DestroyWindow(parent);
    });
}

TEST_F(Paint, InvalidatingAParentWithoutClipChildrenRepaintsItsChildren) {
    on_fresh_thread([&] {
        const HWND parent = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
        const HWND child = create_logged(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30});
        // The second pair differs from the first only in WS_CLIPCHILDREN on the parent, so the
        // different outcome for the two children comes from that style.
        const HWND clipping = create_logged(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 0, 100, 100});
        const HWND sheltered = create_logged(WS_CHILD | WS_VISIBLE, clipping, {10, 10, 30, 30});
        drain();
        log.clear();
        InvalidateRect(parent, nullptr, TRUE);
        InvalidateRect(clipping, nullptr, TRUE);
        drain();
        EXPECT_EQ(log.of(child, {WM_PAINT}), std::vector<UINT>{WM_PAINT});
        EXPECT_TRUE(log.of(sheltered, {WM_PAINT}).empty());
        DestroyWindow(parent);
        DestroyWindow(clipping);
    });
}

// A parent is painted before the windows inside it, whatever order they were invalidated in:
// drawn after them, a parent without WS_CLIPCHILDREN would cover what they had just drawn.
TEST_F(Paint, AParentIsPaintedBeforeItsChildrenWhateverTheOrderOfInvalidation) {
    on_fresh_thread([&] {
        const HWND parent = painted(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
        const HWND child = painted(WS_CHILD | WS_VISIBLE, parent, {10, 10, 80, 80});
        const HWND grandchild = painted(WS_CHILD | WS_VISIBLE, child, {10, 10, 30, 30});
        drain();
        log.clear();
        // Invalidated from the innermost out, the reverse of the expected order, so painting in
        // the order of invalidation would fail the test.
        RedrawWindow(grandchild, nullptr, nullptr, RDW_INVALIDATE);
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE);
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE);
        drain();
        const std::vector<std::pair<HWND, UINT>> expected{
            {parent, WM_PAINT}, {child, WM_PAINT}, {grandchild, WM_PAINT}};
        EXPECT_EQ(log.sequence({WM_PAINT}), expected);
        DestroyWindow(parent);
    });
}

TEST_F(Paint, UpdateWindowPaintsAtOnceAndOnlyWhenNeeded) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 50, 50});
        drain();
        log.clear();
        EXPECT_TRUE(UpdateWindow(window));
        // UpdateWindow succeeds even with nothing to paint, so the log and not the return value
        // tells whether WM_PAINT was sent.
        EXPECT_TRUE(log.of(window, {WM_PAINT}).empty());
        InvalidateRect(window, nullptr, FALSE);
        EXPECT_TRUE(UpdateWindow(window));
        EXPECT_EQ(log.of(window, {WM_PAINT}), std::vector<UINT>{WM_PAINT});
        MSG msg;
        // The WM_PAINT that UpdateWindow sent has validated the window, so none is left for the
        // queue to generate.
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        DestroyWindow(window);
    });
}

TEST_F(Paint, HiddenWindowsCollectNoUpdateRegionAndShowingPaintsAll) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP, nullptr, {0, 0, 50, 50});
        InvalidateRect(window, nullptr, TRUE);
        // With nothing collected while hidden, the region found after ShowWindow can only come
        // from the showing.
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
        ShowWindow(window, SW_SHOW);
        RECT update;
        EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
        EXPECT_EQ(update.right, 50);
        // Drops what creation and ShowWindow logged, so that only the messages of the drain are
        // compared.
        log.clear();
        drain();
        // WM_PAINT is logged on entry to the procedure. The frame and erase messages are sent from
        // within its default handling, by BeginPaint, and so come after it.
        EXPECT_EQ(log.of(window, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
                  (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
        DestroyWindow(window);
    });
}

TEST_F(Paint, TheFrameIsDrawnFromTheStyles) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr,
                                          {0, 0, 200, 100}, WS_EX_DLGMODALFRAME, 0,
                                          MessageLog::painted_class());
        drain();
        // A window DC counts from the corner of the whole window, frame included, where GetDC
        // would count from the client area.
        const HDC dc = GetWindowDC(window);
        EXPECT_EQ(GetPixel(dc, 150, 10), GetSysColor(COLOR_ACTIVECAPTION)); // caption bar
        EXPECT_EQ(GetPixel(dc, 0, 50), GetSysColor(COLOR_3DLIGHT));         // raised outer edge
        EXPECT_EQ(GetPixel(dc, 100, 60), white);                            // client area
        ReleaseDC(window, dc);
        // WM_NCHITTEST takes screen coordinates. The window sits at (0, 0), so they equal the
        // window coordinates used for the pixels above.
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(40, 10)), HTCAPTION);
        // x = 188 is 12 pixels in from the right edge at 200, on the close button that WS_SYSMENU
        // brings.
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(188, 8)), HTCLOSE);
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(100, 60)), HTCLIENT);
        // The style has no WS_THICKFRAME, so the edge answers HTBORDER and not one of the sizing
        // codes.
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(1, 60)), HTBORDER);
        // x = 300 lies past the right edge at 200.
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(300, 60)), HTNOWHERE);
        DestroyWindow(window);
    });
}

} // namespace
