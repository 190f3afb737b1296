// Pixels: what a painted window presented, the composed screen, and PNG screenshots of both.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::Picture;
using platform::testing::Rect;
using platform::testing::Screen;
using platform::testing::Window;

// Three distinct colours, so that a pixel tells which window painted it.
constexpr COLORREF fill = RGB(0x12, 0x9A, 0x56);
constexpr COLORREF child_fill = RGB(0xF0, 0x30, 0x10);
constexpr COLORREF cover_fill = RGB(0x30, 0x30, 0xE0);

// Width and height from a PNG's header; nullopt unless the file starts as a PNG does.
std::optional<SIZE> png_size(const std::filesystem::path& path) {
    // The first 24 bytes hold all that is needed: eight of signature, the length 13 and the name
    // of the IHDR chunk, then width at offset 16 and height at 20. A shorter file fails the read
    // and gives nullopt.
    std::ifstream file(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                       'I', 'H', 'D', 'R'};
    if (!std::equal(std::begin(signature), std::end(signature), head)) return std::nullopt;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 44 make 1 * 256 + 44 = 300.
    const auto be32 = [&](int at) {
        return static_cast<LONG>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]);
    };
    return SIZE{be32(16), be32(20)};
}

// Members are built in the order declared: child needs the probe's handle, and window is taken
// from the probe, so probe must stay ahead of both.
class Pixels : public ::testing::Test {
protected:
    Screen screen;
    Probe probe{{100, 80, 300, 230}, Probe::framed, fill};
    Probe child{{10, 10, 40, 30}, WS_CHILD | WS_VISIBLE, child_fill, "child", probe.handle()};
    Window window = probe.window();

    void SetUp() override {
        // Painting happens some time after creation; no test may read pixels before the child's
        // colour has shown up.
        ASSERT_TRUE(screen.wait_until([&] { return child.window().pixel(0, 0) == child_fill; }));
    }

    // A client point of the probe in its window coordinates.
    POINT in_window(POINT client) const {
        const POINT on_screen = window.to_screen(client);
        // Window pixels count from the outer corner, frame and caption included, so a client point
        // is shifted by the client area's offset.
        return POINT{on_screen.x - window.rect().left, on_screen.y - window.rect().top};
    }
};

TEST_F(Pixels, AWindowShowsWhatItPainted) {
    // The point (60, 40) lies clear of the child, which ends at (40, 30). The bottom right corner
    // must still be a pixel inside the client area.
    for (const POINT p : {POINT{60, 40}, window.client_rect().bottom_right()}) {
        const POINT w = in_window(p);
        EXPECT_EQ(window.pixel(w.x, w.y), fill) << p.x << ", " << p.y;
        EXPECT_EQ(screen.pixel(window.to_screen(p)), fill) << p.x << ", " << p.y;
    }
    // The caption is the layer's drawing, not the client's colour.
    EXPECT_NE(window.pixel(window.rect().width() / 2, 2), fill);
    // One step outside on either side: valid columns run from 0 to width - 1.
    EXPECT_EQ(window.pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(window.pixel(window.rect().width(), 0), CLR_INVALID);
}

TEST_F(Pixels, AChildsPixelsAreItsPartOfTheFrame) {
    const Picture picture = child.window().picture();
    EXPECT_EQ(picture.width(), 30);
    EXPECT_EQ(picture.height(), 20);
    EXPECT_EQ(picture.count(child_fill), 30u * 20u);
    // The child begins at client point (10, 10), so (9, 9) is the nearest diagonal pixel that
    // still belongs to the parent.
    const POINT corner = in_window({9, 9});
    EXPECT_EQ(window.pixel(corner.x, corner.y), fill);
}

TEST_F(Pixels, ACoveredWindowKeepsWhatItPresented) {
    Probe cover{{150, 100, 250, 200}, WS_POPUP | WS_VISIBLE, cover_fill};
    // The cover must be on the composed screen first; otherwise the last check would pass without
    // anything being covered.
    ASSERT_TRUE(screen.wait_until([&] { return screen.pixel({200, 150}) == cover_fill; }));
    EXPECT_EQ(screen.picture().count(cover_fill, Rect{150, 100, 250, 200}), 100u * 100u);
    // The screen point (200, 150), in the middle of the cover, expressed in the covered window's
    // own coordinates.
    EXPECT_EQ(window.pixel(200 - window.rect().left, 150 - window.rect().top), fill);
}

TEST_F(Pixels, ScreenshotsArePngsOfTheRightSize) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("testing_pixels_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(window.screenshot((dir / "window.png").string()));
    ASSERT_TRUE(screen.screenshot((dir / "screen.png").string()));
    const auto window_png = png_size(dir / "window.png");
    const auto screen_png = png_size(dir / "screen.png");
    // Both must hold a size before they are dereferenced below.
    ASSERT_TRUE(window_png && screen_png);
    EXPECT_EQ(window_png->cx, window.rect().width());
    EXPECT_EQ(window_png->cy, window.rect().height());
    EXPECT_EQ(screen_png->cx, screen.size().cx);
    EXPECT_EQ(screen_png->cy, screen.size().cy);
    // Nothing to picture: no file.
    EXPECT_FALSE(Window{}.screenshot((dir / "none.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
    std::filesystem::remove_all(dir);
}

} // namespace
