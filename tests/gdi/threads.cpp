// Several threads drawing at once: each into its own bitmaps and its own strip of the screen.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "canvas.h"

namespace {

TEST(Threads, DrawAtOnceWithoutDisturbingEachOther) {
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
                PatBlt(c.dc(), 0, 0, 2, 2, PATINVERT);
                PatBlt(c.dc(), 0, 0, 2, 2, PATINVERT);
                SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
                DeleteObject(brush);
                BitBlt(screen, t * strip, 0, strip, strip, c.dc(), 0, 0, SRCCOPY);
                if (GetPixel(screen, t * strip + i % strip, i % strip) != mine) ++failures[t];
                if (GetSysColor(COLOR_BTNFACE) != RGB(192, 192, 192)) ++failures[t];
            }
            ReleaseDC(nullptr, screen);
        });
    for (auto& w : workers) w.join();
    for (int t = 0; t < threads; ++t) EXPECT_EQ(failures[t], 0) << t;
}

} // namespace
