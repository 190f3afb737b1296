// A window's own scroll bars: the numbers SetScrollInfo keeps, held in range as the platform
// holds them, and the calls on a bar the window does not have.
#include <gtest/gtest.h>

#include <climits>

#include <platform/afx/CWnd.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// Checks scroll bar state by setting it through one call and reading it back through several that
// must agree. Each row of the table pairs a requested SCROLLINFO with the page, position and limit
// expected back, and one parameterized body runs them all. Two plain tests then cover the separate
// position and range calls, where each step starts from the state the last one left, and the calls
// that must fail. Each body runs inside on_fresh_thread and creates and destroys its own windows.
struct RangeCase {
    const char* what;
    SCROLLINFO asked;
    UINT page;
    int pos;
    // The highest reachable position: max - (page - 1) when there is a page, else max itself.
    int limit;  // CWnd::GetScrollLimit
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase; without it a failure shows raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.what; }

class ScrollRanges : public ::testing::TestWithParam<RangeCase> {};

constexpr SCROLLINFO range(int min, int max, UINT page, int pos) {
    return SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0};
}

TEST_P(ScrollRanges, PageAndPositionAreHeldInTheRange) {
    const RangeCase& c = GetParam();
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_HSCROLL);
        // SetScrollInfo returns the position after clamping, unlike SetScrollPos, which returns
        // the previous one.
        EXPECT_EQ(SetScrollInfo(window, SB_HORZ, &c.asked, TRUE), c.pos);
        SCROLLINFO got{};
        got.cbSize = sizeof got;
        got.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(window, SB_HORZ, &got));
        EXPECT_EQ(got.nMin, c.asked.nMin);
        EXPECT_EQ(got.nMax, c.asked.nMax);
        EXPECT_EQ(got.nPage, c.page);
        EXPECT_EQ(got.nPos, c.pos);
        // With no thumb being dragged, the track position equals the position.
        EXPECT_EQ(got.nTrackPos, c.pos);
        EXPECT_EQ(GetScrollPos(window, SB_HORZ), c.pos);
        EXPECT_EQ(CWnd::FromHandle(window)->GetScrollLimit(SB_HORZ), c.limit);
        EXPECT_EQ(GetScrollPos(window, SB_VERT), 0) << "the other bar is not there";
        DestroyWindow(window);
    });
}

// A range of 0 to 100 holds 101 units, so a page of 10 leaves 100 - 9 = 91 as the limit, and a
// page of 500 is cut to 101, which leaves only 0. The widest range holds 2^32 units, one more than
// UINT_MAX, so that page fits uncut and leaves INT_MIN + 1; computing this in 32-bit signed
// arithmetic would overflow.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ScrollRanges,
    ::testing::Values(RangeCase{"inside", range(0, 100, 10, 50), 10, 50, 91},
                      RangeCase{"past the last page", range(0, 100, 10, 95), 10, 91, 91},
                      RangeCase{"no page", range(0, 100, 0, 150), 0, 100, 100},
                      RangeCase{"page larger than the range", range(0, 100, 500, 20), 101, 0, 0},
                      RangeCase{"before the minimum", range(10, 20, 0, -5), 0, 10, 20},
                      RangeCase{"the widest range", range(INT_MIN, INT_MAX, UINT_MAX, INT_MAX), UINT_MAX,
                                INT_MIN + 1, INT_MIN + 1}));

TEST(ScrollBars, PositionAndRangeCallsKeepTheSameRules) {
    on_fresh_thread([] {
        const HWND window = create_logged(WS_POPUP | WS_VSCROLL);
        EXPECT_TRUE(SetScrollRange(window, SB_VERT, 0, 40, FALSE));
        EXPECT_EQ(SetScrollPos(window, SB_VERT, 25, FALSE), 0);
        EXPECT_EQ(SetScrollPos(window, SB_VERT, 90, FALSE), 25);
        EXPECT_EQ(GetScrollPos(window, SB_VERT), 40);
        EXPECT_TRUE(SetScrollRange(window, SB_VERT, 0, 30, FALSE));
        EXPECT_EQ(GetScrollPos(window, SB_VERT), 30) << "a smaller range pulls the position in";
        // Starting values that differ from the expected ones, so the checks prove the call wrote
        // both.
        int min = -1, max = -1;
        EXPECT_TRUE(GetScrollRange(window, SB_VERT, &min, &max));
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 30);
        EXPECT_FALSE(SetScrollRange(window, SB_VERT, 10, 5, FALSE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_TRUE(GetScrollRange(window, SB_VERT, &min, &max));
        EXPECT_EQ(max, 30) << "a reversed range changes nothing";
        DestroyWindow(window);
    });
}

TEST(ScrollBars, ABarTheWindowDoesNotHaveFails) {
    on_fresh_thread([] {
        const HWND window = create_logged(WS_POPUP);
        const SCROLLINFO asked = range(0, 100, 10, 50);
        // Cleared so that the error read next can only come from the SetScrollInfo call.
        SetLastError(0);
        EXPECT_EQ(SetScrollInfo(window, SB_HORZ, &asked, TRUE), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBARS));
        EXPECT_EQ(GetScrollPos(window, SB_HORZ), 0);
        EXPECT_EQ(CWnd::FromHandle(window)->GetScrollLimit(SB_HORZ), 0);
        EXPECT_EQ(CWnd::FromHandle(window)->GetScrollPos(SB_HORZ), 0);
        EXPECT_EQ(SetScrollPos(window, SB_CTL, 5, TRUE), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_SCROLLBARS));
        // 7 is none of the SB_ bar constants, hence a different error from that of a missing bar.
        EXPECT_EQ(GetScrollPos(window, 7), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

        SCROLLINFO wrong_size = asked;
        wrong_size.cbSize = 12;
        // This window does have the bar, so the failures below come from the arguments alone.
        const HWND scrolled = create_logged(WS_POPUP | WS_HSCROLL);
        EXPECT_EQ(SetScrollInfo(scrolled, SB_HORZ, &wrong_size, TRUE), 0);
        EXPECT_FALSE(GetScrollInfo(scrolled, SB_HORZ, nullptr));
        EXPECT_FALSE(GetScrollRange(scrolled, SB_HORZ, nullptr, nullptr));
        DestroyWindow(scrolled);
        DestroyWindow(window);
        EXPECT_EQ(GetScrollPos(window, SB_HORZ), 0) << "a window that is gone";
        EXPECT_FALSE(GetScrollInfo(window, SB_HORZ, &wrong_size));
    });
}

} // namespace
