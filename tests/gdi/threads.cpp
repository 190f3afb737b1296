// Several threads drawing at once: each into its own bitmaps and its own strip of the screen.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "canvas.h"

namespace {

TEST(Threads, DrawAtOnceWithoutDisturbingEachOther) {
    // The strips start at x = 0, 8, 16 and 24 and never overlap, so a wrong pixel points to state
    // leaking between threads.
    constexpr int threads = 4, rounds = 100, strip = 8;
    std::vector<std::thread> workers;
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, &failures] {
            const COLORREF mine = RGB(40 * t + 10, 255 - 30 * t, 7 * t);
            HDC screen = GetDC(nullptr);
            for (int i = 0; i < rounds; ++i) {
                gdi_test::Canvas c(strip, strip);
                c.fill(mine);
                HBRUSH brush = CreateSolidBrush(mine);
                SelectObject(c.dc(), brush);
                // PATINVERT combines brush and pixels by exclusive or. The first pass turns the
                // corner to zero and the second brings the colour back, so the bitmap is uniform
                // again before it is copied.
                PatBlt(c.dc(), 0, 0, 2, 2, PATINVERT);
                PatBlt(c.dc(), 0, 0, 2, 2, PATINVERT);
                // The brush must leave the DC before it is deleted.
                SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
                DeleteObject(brush);
                BitBlt(screen, t * strip, 0, strip, strip, c.dc(), 0, 0, SRCCOPY);
                // The sample walks down the strip's diagonal: thread 1 in round 9 reads (9, 1).
                if (GetPixel(screen, t * strip + i % strip, i % strip) != mine) ++failures[t];
                if (GetSysColor(COLOR_BTNFACE) != RGB(192, 192, 192)) ++failures[t];
            }
            ReleaseDC(nullptr, screen);
        });
    for (auto& w : workers) w.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(failures[t], 0) << t;
}

DWORD draw_forever(LPVOID started) {
    gdi_test::Canvas c(64, 64);
    RECT all{0, 0, 64, 64};
    // Signalled only once the canvas exists, so the termination cannot strike while it is being
    // set up.
    SetEvent(static_cast<HANDLE>(started));
    for (;;) {
        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        // Source and destination overlap within one bitmap.
        BitBlt(c.dc(), 1, 1, 62, 62, c.dc(), 0, 0, SRCCOPY);
    }
}

// A thread terminated while it draws must not take the drawing lock with it.
TEST(Threads, TerminatingADrawingThreadLeavesDrawingWorking) {
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, draw_forever, started, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
    // Gives the thread time to get well into its drawing loop.
    Sleep(20);
    ASSERT_TRUE(TerminateThread(thread, 7));
    // TerminateThread only requests the end, so wait for it before drawing.
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    gdi_test::Canvas c(4, 4);
    c.fill(RGB(1, 2, 3));
    EXPECT_EQ(c.at(3, 3), RGB(1, 2, 3));
    CloseHandle(thread);
    CloseHandle(started);
}

} // namespace
