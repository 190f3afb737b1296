// Window and rectangle calls given the values that once overflowed: windows stay in the range
// that WM_MOVE and WM_SIZE can report, rectangle arithmetic wraps as the platform's does, and
// a deep graph of shared popups is searched in linear time.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <vector>

#include <platform/win32.h>

#include "fresh_thread.h"

namespace {

// These tests feed extreme coordinates and a heavily shared menu graph to window, rectangle and
// menu calls and compare exact results. Two different rules are checked: a window's position and
// size are clamped, while rectangle and point arithmetic wraps modulo 2^32. The placement test
// takes its rows from ExtentCase and reads results back through child_rect. Tests that create
// windows do so inside on_fresh_thread and destroy them there.
struct ExtentCase {
    int x, y, cx, cy;
    RECT expected; // in the parent's client coordinates
    const char* what;
};

class ExtremePlacement : public ::testing::TestWithParam<ExtentCase> {};

RECT child_rect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // A RECT is laid out as two POINTs, so a count of 2 maps both corners from screen to the
    // parent's client coordinates, the system in which the expected values are written.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void expect_rect(const RECT& got, const RECT& want, const char* what) {
    // Four separate checks, so a failure shows which edges are off; the label tells which row it
    // was.
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST_P(ExtremePlacement, CreateMoveAndPlacementClampToSixteenBits) {
    const ExtentCase c = GetParam();
    on_fresh_thread([&] {
        const HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr,
                                            nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        const HWND child = CreateWindowExA(0, "BUTTON", "", WS_CHILD, c.x, c.y, c.cx, c.cy,
                                           parent, nullptr, nullptr, nullptr);
        ASSERT_NE(child, nullptr) << c.what;
        expect_rect(child_rect(parent, child), c.expected, c.what);

        // Moves the child away first, so that the next call really has to place it and cannot pass
        // on the rectangle left by creation.
        EXPECT_TRUE(SetWindowPos(child, nullptr, 1, 1, 1, 1, SWP_NOZORDER));
        EXPECT_TRUE(SetWindowPos(child, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER));
        expect_rect(child_rect(parent, child), c.expected, c.what);

        WINDOWPLACEMENT wp{};
        // The length has to be set before the call; it tells the system which structure it is
        // given.
        wp.length = sizeof wp;
        ASSERT_TRUE(GetWindowPlacement(child, &wp));
        wp.showCmd = SW_HIDE;
        // The corner is clamped to -32768 and the extent to 32767, so the far edge is -32768 +
        // 32767 = -1.
        wp.rcNormalPosition = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        EXPECT_TRUE(SetWindowPlacement(child, &wp));
        expect_rect(child_rect(parent, child), RECT{-32768, -32768, -1, -1}, "placement");
        DestroyWindow(parent);
    });
}

// Positions are held to -32768..32767 and sizes to 0..32767, and the far edge is the sum of the
// clamped values. So x = INT_MAX with width 65535 gives 32767 + 32767 = 65534, and 5 with a huge
// size gives 32772. A width of -5 becomes 0, which leaves left and right equal.
INSTANTIATE_TEST_SUITE_P(
    Fuzzed, ExtremePlacement,
    ::testing::Values(
        ExtentCase{10, 20, 30, 40, {10, 20, 40, 60}, "ordinary"},
        ExtentCase{INT_MAX, 0, 65535, 5, {32767, 0, 65534, 5}, "right edge past INT_MAX"},
        ExtentCase{INT_MIN + 1, INT_MIN + 1, -5, INT_MAX, {-32768, -32768, -32768, -1}, "far left"},
        ExtentCase{5, 5, INT_MAX, INT_MAX, {5, 5, 32772, 32772}, "huge size"}));

TEST(RectArithmetic, WrapsAsThirtyTwoBitSums) {
    RECT r{INT_MIN + 1, 0, INT_MAX, 10};
    EXPECT_TRUE(OffsetRect(&r, -16, 5));
    // INT_MIN + 1 - 16 is 15 below INT_MIN; the first step down lands on INT_MAX, the other 14
    // give INT_MAX - 14.
    EXPECT_EQ(r.left, INT_MAX - 14);
    EXPECT_EQ(r.right, INT_MAX - 16);
    EXPECT_EQ(r.top, 5);
    r = RECT{INT_MIN, 0, INT_MAX, 0};
    EXPECT_TRUE(InflateRect(&r, 137, 1));
    // Inflating moves left down and right up by 137, so both cross the limit: INT_MIN - 137 is
    // INT_MAX - 136, and INT_MAX + 137 is INT_MIN + 136.
    EXPECT_EQ(r.left, INT_MAX - 136);
    EXPECT_EQ(r.right, INT_MIN + 136);
    r = RECT{INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX};
    EXPECT_TRUE(AdjustWindowRectEx(&r, WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_CLIENTEDGE));
    // Just the signs are checked, because the frame's thickness comes from system metrics.
    EXPECT_GT(r.left, 0); // wrapped, not undefined
    EXPECT_LT(r.right, 0);
}

TEST(RectArithmetic, PointMappingWraps) {
    on_fresh_thread([] {
        const HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 50, 60, 10, 10, nullptr,
                                       nullptr, nullptr, nullptr);
        POINT p{INT_MAX, INT_MIN};
        EXPECT_TRUE(ClientToScreen(w, &p));
        // The window's origin is added: INT_MAX + 50 wraps to INT_MIN + 49. Subtracting it again
        // must give back the exact start, so wrapping loses nothing where clamping would.
        EXPECT_EQ(p.x, INT_MIN + 49);
        EXPECT_TRUE(ScreenToClient(w, &p));
        EXPECT_EQ(p.x, INT_MAX);
        EXPECT_EQ(p.y, INT_MIN);
        POINT q[2] = {{INT_MAX, INT_MAX}, {0, 0}};
        MapWindowPoints(w, nullptr, q, 2);
        // The array form has to wrap in the same way: INT_MAX + 60 is INT_MIN + 59.
        EXPECT_EQ(q[0].y, INT_MIN + 59);
        DestroyWindow(w);
    });
}

TEST(SharedPopups, DeepDiamondsAreSearchedOnce) {
    // Each level's two items open the same popup below: 2^40 paths, 40 menus.
    std::vector<HMENU> menus{CreatePopupMenu()};
    for (int level = 0; level < 40; ++level) {
        // The new popup hangs twice under the last menu and becomes the parent of the next pass,
        // so the number of paths doubles with each level while the number of menus grows by one.
        const HMENU below = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuA(menus.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(below), "a"));
        ASSERT_TRUE(AppendMenuA(menus.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(below), "b"));
        menus.push_back(below);
    }
    // The clock covers both searches. A command that does not exist is the worst case, since no
    // early hit can cut the search short.
    const auto start = std::chrono::steady_clock::now();
    // A command that is nowhere, and a popup that would close a cycle.
    EXPECT_EQ(GetMenuState(menus.front(), 4242, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Cleared so that an old error code cannot satisfy the check below.
    SetLastError(0);
    // The top menu under the lowest one would make it its own descendant, so the append must
    // search downwards from the top menu and refuse.
    EXPECT_FALSE(AppendMenuA(menus.back(), MF_POPUP, reinterpret_cast<UINT_PTR>(menus.front()), "c"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Destroying the top takes the submenus with it, although each one below is reached through
    // two items; afterwards no handle may still name a menu.
    EXPECT_TRUE(DestroyMenu(menus.front()));
    for (HMENU m : menus) EXPECT_FALSE(IsMenu(m));
}

} // namespace
