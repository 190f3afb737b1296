// Placement and geometry: which messages a move or resize sends, frames from styles,
// coordinate mapping, deferred batches, show states and placement.
#include <gtest/gtest.h>
#include <platform/testing/geometry.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

class Geometry : public ::testing::Test {
protected:
    // All tests share the one log, so messages left by an earlier test are thrown away first.
    void SetUp() override { MessageLog::instance().clear(); }
    MessageLog& log = MessageLog::instance();
};

// The kinds that the placement tests compare; anything else a window receives is filtered out, so
// unrelated messages cannot break an expected sequence.
const std::vector<UINT> placing{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED,
                                WM_MOVE, WM_SIZE};

struct MoveCase {
    // In the parent's client coordinates, with right and bottom as edges rather than sizes.
    RECT to;
    UINT flags;
    std::vector<UINT> expected;
    const char* what;
};

class SetWindowPosMessages : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SetWindowPosMessages, SizeAndMoveOnlyForRealChanges) {
    // The parameter is copied on the test's own thread before the body moves to the new one.
    const MoveCase c = GetParam();
    on_fresh_thread([&] {
        const HWND parent = create_logged(WS_POPUP);
        // The starting rectangle, 100 by 50 at (10, 20), is what the cases count as \"same
        // place\"; changing it changes what every case means.
        const HWND child = create_logged(WS_CHILD, parent, {10, 20, 110, 70});
        // Creating the windows logs messages of its own, which must not count as part of the move.
        MessageLog::instance().clear();
        // The edges become a position and a size: {15, 25, 115, 75} gives (15, 25) and 100 by 50,
        // a pure move. SWP_NOZORDER is added because a null insert-after is HWND_TOP and would
        // otherwise ask for a change of order too.
        EXPECT_TRUE(SetWindowPos(child, nullptr, c.to.left, c.to.top, c.to.right - c.to.left,
                                 c.to.bottom - c.to.top, c.flags | SWP_NOZORDER));
        EXPECT_EQ(MessageLog::instance().of(child, placing), c.expected) << c.what;
        // Destroying the parent takes the child with it, and it has to happen on the thread that
        // created them.
        DestroyWindow(parent);
    });
}

// WM_MOVE and WM_SIZE come out of the default handling of WM_WINDOWPOSCHANGED, hence their place
// after it. WM_NCCALCSIZE appears when the size changes or SWP_FRAMECHANGED asks for it, never for
// a plain move. With SWP_NOMOVE and SWP_NOSIZE the given rectangle is ignored, so {0, 0, 50, 50}
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Moves, SetWindowPosMessages,
    ::testing::Values(
        MoveCase{{10, 20, 110, 70}, 0, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, "same place"},
        MoveCase{{15, 25, 115, 75}, 0, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}, "moved"},
        MoveCase{{10, 20, 120, 70}, 0,
                 {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}, "resized"},
        MoveCase{{0, 0, 50, 50}, 0,
                 {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
                 "moved and resized"},
        MoveCase{{0, 0, 50, 50}, SWP_NOMOVE | SWP_NOSIZE,
                 {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, "flags keep both"},
        MoveCase{{10, 20, 110, 70}, SWP_FRAMECHANGED,
                 {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}, "frame recomputed"},
        MoveCase{{15, 25, 115, 75}, SWP_NOSENDCHANGING, {WM_WINDOWPOSCHANGED, WM_MOVE},
                 "no changing message"}));

struct FrameCase {
    DWORD style;
    DWORD ex_style;
    // Four distances from the outer edge to the client area, not a rectangle.
    RECT insets; // left, top, right, bottom
    const char* what;
};

class Frames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frames, ClientAreaLeavesTheFrameOfTheStyles) {
    const FrameCase c = GetParam();
    on_fresh_thread([&] {
        const HWND window = create_logged(c.style, nullptr, {100, 100, 400, 300}, c.ex_style);
        RECT outer;
        RECT client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        // The client origin in screen coordinates ties the two rectangles together. For the sizing
        // frame, outer {100, 100, 400, 300} with insets 4, 23, 4, 4 puts the origin at (104, 123)
        // and leaves a client area of 292 by 173; on the right, 400 - (104 + 292) is 4 again.
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x - outer.left, c.insets.left) << c.what;
        EXPECT_EQ(origin.y - outer.top, c.insets.top) << c.what;
        EXPECT_EQ(outer.right - (origin.x + client.right), c.insets.right) << c.what;
        EXPECT_EQ(outer.bottom - (origin.y + client.bottom), c.insets.bottom) << c.what;
        // The way back: growing the client size by the same styles must give the outer width. In
        // the sizing case {0, 0, 292, 173} becomes {-4, -23, 296, 177}, which is 300 wide.
        RECT adjusted{0, 0, client.right, client.bottom};
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
        EXPECT_EQ(adjusted.right - adjusted.left, outer.right - outer.left) << c.what;
        DestroyWindow(window);
    });
}

// The top inset is the frame plus, where there is a caption, another 19 pixels: 3 + 19 = 22 and 4
// + 19 = 23.
INSTANTIATE_TEST_SUITE_P(
    Styles, Frames,
    ::testing::Values(FrameCase{WS_POPUP, 0, {0, 0, 0, 0}, "bare popup"},
                      FrameCase{WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}, "border"},
                      FrameCase{WS_POPUP, WS_EX_STATICEDGE, {1, 1, 1, 1}, "static edge"},
                      FrameCase{WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}, "client edge"},
                      FrameCase{WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
                                {3, 22, 3, 3}, "modal dialog frame and caption"},
                      FrameCase{WS_OVERLAPPEDWINDOW, 0, {4, 23, 4, 4}, "sizing frame and caption"}));

TEST_F(Geometry, MappingPointsBetweenWindows) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_BORDER, nullptr, {100, 50, 300, 250});
        const HWND child = create_logged(WS_CHILD, top, {10, 20, 60, 70});
        POINT points[2] = {{0, 0}, {5, 5}};
        // The border moves the client origin of top to (101, 51), and the child at (10, 20) inside
        // it lands on (111, 71). The result packs the same shift, x in the low word and y in the
        // high word.
        const int delta = MapWindowPoints(child, nullptr, points, 2);
        EXPECT_EQ(points[0].x, 111);
        EXPECT_EQ(points[0].y, 71);
        EXPECT_EQ(LOWORD(delta), 111);
        EXPECT_EQ(HIWORD(delta), 71);
        POINT p{111, 71};
        // The same point taken back into top gives the child's position there.
        ScreenToClient(top, &p);
        EXPECT_EQ(p.x, 10);
        EXPECT_EQ(p.y, 20);
        // These points are in client coordinates of top: the first lies in the child, the second
        // only in the parent, and the third outside the parent, which gives null.
        EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
        EXPECT_EQ(ChildWindowFromPoint(top, POINT{5, 5}), top);
        EXPECT_EQ(ChildWindowFromPoint(top, POINT{500, 5}), nullptr);
        DestroyWindow(top);
    });
}

TEST_F(Geometry, WindowFromPointSkipsHiddenAndDisabledChildren) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {600, 500, 700, 600});
        const HWND hidden = create_logged(WS_CHILD, top, {0, 0, 50, 50});
        const HWND disabled = create_logged(WS_CHILD | WS_VISIBLE | WS_DISABLED, top, {50, 0, 100, 50});
        const HWND shown = create_logged(WS_CHILD | WS_VISIBLE, top, {0, 50, 50, 100});
        // Screen (610, 510) is (10, 10) in top, over the hidden child; (660, 510) is (60, 10),
        // over the disabled one. Both fall through to the parent, while (610, 560) hits the
        // visible, enabled child.
        EXPECT_EQ(WindowFromPoint(POINT{610, 510}), top);
        EXPECT_EQ(WindowFromPoint(POINT{660, 510}), top);
        EXPECT_EQ(WindowFromPoint(POINT{610, 560}), shown);
        // HTTRANSPARENT passes the hit on to the window beneath, here the parent. The other
        // messages get nullopt, so only the hit test is answered.
        MessageLog::instance().set_answer([shown](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (w == shown && m == WM_NCHITTEST) return HTTRANSPARENT;
            return std::nullopt;
        });
        EXPECT_EQ(WindowFromPoint(POINT{610, 560}), top);
        (void)hidden;
        (void)disabled;
        DestroyWindow(top);
    });
}

TEST_F(Geometry, DeferredBatchMovesAllOrAbandonsOnABadEntry) {
    on_fresh_thread([&] {
        const HWND parent = create_logged(WS_POPUP);
        const HWND a = create_logged(WS_CHILD, parent, {0, 0, 10, 10});
        const HWND b = create_logged(WS_CHILD, parent, {0, 0, 10, 10});
        const HWND stranger = create_logged(WS_POPUP);
        // The count is only a hint: a batch begun with 0 still takes two entries. Each
        // DeferWindowPos may return a different handle, so the result has to replace the old one.
        HDWP batch = BeginDeferWindowPos(0);
        batch = DeferWindowPos(batch, a, nullptr, 1, 2, 30, 40, SWP_NOZORDER);
        batch = DeferWindowPos(batch, b, nullptr, 5, 6, 7, 8, SWP_NOZORDER);
        ASSERT_NE(batch, nullptr);
        EXPECT_TRUE(EndDeferWindowPos(batch));
        RECT r;
        GetWindowRect(b, &r);
        // Both entries must have been applied: b is now 7 wide, and a, having no frame, has a
        // client height equal to its full 40.
        EXPECT_EQ(r.right - r.left, 7);
        GetClientRect(a, &r);
        EXPECT_EQ(r.bottom, 40);
        EXPECT_FALSE(EndDeferWindowPos(batch)); // a batch ends once
        HDWP other = BeginDeferWindowPos(2);
        other = DeferWindowPos(other, a, nullptr, 0, 0, 1, 1, SWP_NOZORDER);
        // All windows of a batch need the same parent, and stranger is a top-level window. The
        // null result means the batch is abandoned, so it is not ended afterwards.
        EXPECT_EQ(DeferWindowPos(other, stranger, nullptr, 0, 0, 1, 1, SWP_NOZORDER), nullptr);
        EXPECT_TRUE(EndDeferWindowPos(BeginDeferWindowPos(0))); // an empty batch is fine
        DestroyWindow(parent);
        DestroyWindow(stranger);
    });
}

TEST_F(Geometry, ShowWindowReportsThePreviousVisibility) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP);
        log.clear();
        EXPECT_FALSE(ShowWindow(window, SW_HIDE)); // hidden already: nothing happens
        EXPECT_TRUE(log.of(window).empty());
        // The result is the earlier visibility, not success: showing a hidden window works and
        // still returns FALSE.
        EXPECT_FALSE(ShowWindow(window, SW_SHOWNA));
        EXPECT_EQ(log.of(window, {WM_SHOWWINDOW}), std::vector<UINT>{WM_SHOWWINDOW});
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(ShowWindow(window, SW_HIDE));
        EXPECT_FALSE(IsWindowVisible(window));
        // SWP_SHOWWINDOW shows without WM_SHOWWINDOW.
        log.clear();
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(log.of(window, {WM_SHOWWINDOW}).empty());
        DestroyWindow(window);
    });
}

TEST_F(Geometry, MaximizeAndRestoreKeepTheNormalPlacement) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_OVERLAPPEDWINDOW, nullptr, {100, 100, 400, 300});
        log.clear();
        ShowWindow(window, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(IsZoomed(window));
        // A copy of the log, so the iterators below stay valid whatever arrives later.
        const auto messages = log.all();
        const auto size = std::find_if(messages.begin(), messages.end(),
                                       [](const LoggedMessage& m) { return m.message == WM_SIZE; });
        // Stops the body before the iterator is dereferenced if no WM_SIZE came at all.
        ASSERT_NE(size, messages.end());
        EXPECT_EQ(size->wparam, static_cast<WPARAM>(SIZE_MAXIMIZED));
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
        WINDOWPLACEMENT placement{};
        // The length must be filled in before the call, which refuses a structure of another size,
        // as the end of this test shows.
        placement.length = sizeof placement;
        ASSERT_TRUE(GetWindowPlacement(window, &placement));
        EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
        // While maximized, the window still remembers its earlier rectangle, and SW_RESTORE below
        // takes it from there.
        EXPECT_EQ(placement.rcNormalPosition.left, 100);
        EXPECT_EQ(placement.rcNormalPosition.right, 400);
        ShowWindow(window, SW_RESTORE);
        EXPECT_FALSE(IsZoomed(window));
        RECT outer;
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer.left, 100);
        EXPECT_EQ(outer.bottom, 300);
        placement.length = 3; // not the structure's size
        EXPECT_FALSE(GetWindowPlacement(window, &placement));
        DestroyWindow(window);
    });
}

TEST_F(Geometry, ZOrderFollowsInsertAfter) {
    on_fresh_thread([&] {
        const HWND parent = create_logged(WS_POPUP);
        const HWND a = create_logged(WS_CHILD, parent);
        const HWND b = create_logged(WS_CHILD, parent);
        const HWND c = create_logged(WS_CHILD, parent);
        // Without SWP_NOZORDER the insert-after argument counts. From the top down, the children
        // go from c, a, b after this call to a, c, b after the second and c, b, a after the third.
        SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
        SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
        EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
        SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(GetWindow(a, GW_HWNDLAST), a);
        DestroyWindow(parent);
    });
}

// A placement that would leave a top-level window entirely off the screen (saved on a larger
// screen, or damaged) brings the window back onto it at its size; anything else is kept.
struct OffScreenCase {
    DWORD style;
    // The rectangles depend on a screen size known only at run time, so each case holds functions
    // of it instead of fixed values.
    RECT (*requested)(LONG screen_cx, LONG screen_cy);
    RECT (*expected)(LONG screen_cx, LONG screen_cy);
    const char* what;
};

class OffScreenPlacement : public ::testing::TestWithParam<OffScreenCase> {};

TEST_P(OffScreenPlacement, TopLevelWindowsComeBackOntoTheScreen) {
    const OffScreenCase c = GetParam();
    on_fresh_thread([&] {
        const LONG sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
        const HWND parent = create_logged(WS_POPUP, nullptr, {0, 0, 200, 100});
        // The & binds tighter than the ?:, so only the child case gets the parent; the others are
        // top-level windows.
        const HWND window = create_logged(c.style, c.style & WS_CHILD ? parent : nullptr, {10, 10, 50, 50});
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        // Reading the placement first fills in the show state and the other fields, so the call
        // below changes the normal rectangle alone.
        ASSERT_TRUE(GetWindowPlacement(window, &wp));
        wp.rcNormalPosition = c.requested(sx, sy);
        ASSERT_TRUE(SetWindowPlacement(window, &wp));
        const RECT want = c.expected(sx, sy);
        RECT got{};
        GetWindowRect(window, &got);
        // GetWindowRect answers in screen coordinates, but a child's placement is relative to its
        // parent. The rectangle is mapped as two points, its top-left and bottom-right corners.
        if (c.style & WS_CHILD) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&got), 2);
        EXPECT_EQ(platform::testing::Rect(got), platform::testing::Rect(want)) << c.what;
        // Reading the placement back shows that the corrected rectangle was also stored, not
        // merely applied to the window.
        ASSERT_TRUE(GetWindowPlacement(window, &wp));
        EXPECT_EQ(wp.rcNormalPosition.left, want.left) << c.what << ": the placement read back";
        EXPECT_EQ(wp.rcNormalPosition.bottom, want.bottom) << c.what << ": the placement read back";
        DestroyWindow(window);
        DestroyWindow(parent);
    });
}

// The window moves just far enough to be whole on the screen and keeps its size. Asked for {sx +
// 500, sy + 500, sx + 800, sy + 700}, 300 by 200, it ends with its corner at (sx, sy). A left edge
// at sx is already outside, as the last column is sx - 1; there only x changes and the top stays
// 100. At (sx - 1, sy - 1) one pixel still shows, so nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Placements, OffScreenPlacement,
    ::testing::Values(
        OffScreenCase{WS_POPUP, [](LONG sx, LONG sy) { return RECT{sx + 500, sy + 500, sx + 800, sy + 700}; },
                      [](LONG sx, LONG sy) { return RECT{sx - 300, sy - 200, sx, sy}; }, "past the bottom-right"},
        OffScreenCase{WS_OVERLAPPEDWINDOW, [](LONG, LONG) { return RECT{-1000, -900, -700, -700}; },
                      [](LONG, LONG) { return RECT{0, 0, 300, 200}; }, "past the top-left"},
        OffScreenCase{WS_POPUP, [](LONG sx, LONG) { return RECT{sx, 100, sx + 300, 300}; },
                      [](LONG sx, LONG) { return RECT{sx - 300, 100, sx, 300}; }, "just past the right edge"},
        OffScreenCase{WS_POPUP, [](LONG sx, LONG sy) { return RECT{sx - 1, sy - 1, sx + 299, sy + 199}; },
                      [](LONG sx, LONG sy) { return RECT{sx - 1, sy - 1, sx + 299, sy + 199}; },
                      "one pixel on the screen stays"},
        OffScreenCase{WS_CHILD, [](LONG sx, LONG sy) { return RECT{sx + 500, sy + 500, sx + 800, sy + 700}; },
                      [](LONG sx, LONG sy) { return RECT{sx + 500, sy + 500, sx + 800, sy + 700}; },
                      "a child window stays where it was put"}));

} // namespace
