/*
 * Runs the SDL backend at factor 2 on the offscreen driver and reads back the pixels a window
 * would show. The fixture starts a new backend for each test. Drawing calls take effect later, so
 * the tests wait on the backend's frame count before they look at pixels. Input travels the other
 * way, from the backend into a sink that stores events under a lock.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_hints.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/sdl/sdl_backend.h"
#include "descriptions.h"

namespace {

using namespace platform::backend;

using backend_tests::system_cursor;
using backend_tests::window_of;
using namespace std::chrono_literals;

// A made-up number, not the address of an object; the tests use it only as an identifier.
const auto window_id = reinterpret_cast<WindowId>(0x777);

// The SDL backend on SDL's offscreen driver: the whole path from present() to the window's
// surface, magnified, without a display.
class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before start, since SDL picks its video driver when video is initialised. The
        // override priority also wins over a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        std::string why;
        backend = SdlBackend::start(true, 2, why);
        ASSERT_TRUE(backend) << why;
    }
    void TearDown() override {
        // The backend goes first, while its driver hint still holds. Clearing the hint keeps later
        // tests in this process from being forced onto the offscreen driver.
        backend.reset();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
    }

    // Shows the window and waits until SDL has it.
    Image shown_after(std::uint64_t frames) {
        // frames is the total since the backend started, not a number of further frames.
        // ASSERT_TRUE cannot be used in a function that returns a value, so after a timeout the
        // pixels are still read.
        EXPECT_TRUE(backend->wait_for_frames(frames, 5s));
        return backend->shown_pixels(window_id);
    }

    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlOffscreen, ScreenIsTheDisplayScaledDown) {
    EXPECT_STREQ(backend->name(), "sdl");
    EXPECT_EQ(backend->scale(), 2);
    // The offscreen display is 1024 x 768.
    EXPECT_EQ(backend->screen_size().cx, 512);
    EXPECT_EQ(backend->screen_size().cy, 384);
}

TEST_F(SdlOffscreen, AWindowAppearsWithItsFirstFrameMagnified) {
    backend->create_window(window_of(window_id, RECT{10, 10, 30, 25}));
    backend->show_window(window_id, true, true);
    Image frame(20, 15, 0x102030);
    frame.pixels[0] = 0xFF0000;
    backend->present(window_id, frame.view(), RECT{0, 0, 20, 15});
    const Image shown = shown_after(1);
    ASSERT_EQ(shown.width, 40);
    ASSERT_EQ(shown.height, 30);
    // Source pixel (0, 0) covers the 2 x 2 block from (0, 0) to (1, 1); (2, 0) is the first pixel
    // of its right neighbour. The mask leaves the top byte out of the comparison.
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {1, 0}, {0, 1}})
        EXPECT_EQ(shown.at(x, y) & 0xFFFFFFu, 0xFF0000u) << x << "," << y;
    EXPECT_EQ(shown.at(2, 0) & 0xFFFFFFu, 0x102030u);
    EXPECT_EQ(shown.at(39, 29) & 0xFFFFFFu, 0x102030u);

    // Later frames upload what changed.
    const std::uint64_t before = backend->frames_presented();
    Image next(20, 15, 0x00FF00);
    // The new picture is green all over, but only its last pixel is named as changed. That one
    // lands at (38, 28), while (36, 28) belongs to source column 18 and must keep the old colour.
    backend->present(window_id, next.view(), RECT{19, 14, 20, 15});
    const Image updated = shown_after(before + 1);
    EXPECT_EQ(updated.at(38, 28) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(updated.at(36, 28) & 0xFFFFFFu, 0x102030u);
    EXPECT_EQ(updated.at(0, 0) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(SdlOffscreen, AWindowNeverPresentedStillAppears) {
    backend->create_window(window_of(window_id, RECT{0, 0, 8, 8}));
    backend->show_window(window_id, true, false);
    // There was no present call, so showing the window has to count as a frame by itself.
    const Image shown = shown_after(1);
    EXPECT_EQ(shown.width, 16);
}

TEST_F(SdlOffscreen, HiddenWindowsAreNotUploaded) {
    backend->create_window(window_of(window_id, RECT{0, 0, 8, 8}));
    Image frame(8, 8, 0xABCDEF);
    backend->present(window_id, frame.view(), RECT{0, 0, 8, 8});
    // Nothing is expected to arrive, so this wait runs for its full 100 ms.
    EXPECT_FALSE(backend->wait_for_frames(1, 100ms));
    EXPECT_EQ(backend->shown_pixels(window_id).width, 0);
}

struct Recorder final : InputSink {
    void deliver(const InputEvent& event) override {
        std::lock_guard lock(mutex);
        events.push_back(event);
    }
    // Returns a copy, so the caller can read it without the lock while deliver adds more events.
    std::vector<InputEvent> taken() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::mutex mutex;
    std::vector<InputEvent> events;
};

TEST_F(SdlOffscreen, ProgramCloseReachesTheSinkForTheMainWindow) {
    Recorder recorder;
    backend->set_input_sink(&recorder);
    backend->request_program_close();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls because the event arrives some time after the request. On a timeout the size check
    // below fails instead of the test hanging.
    while (recorder.taken().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    const auto events = recorder.taken();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputKind::close_requested);
    EXPECT_EQ(events[0].window, nullptr);
    // The recorder is a local that dies before TearDown resets the backend, so the sink has to be
    // taken away here.
    backend->set_input_sink(nullptr);
}

TEST_F(SdlOffscreen, CallsOnUnknownWindowsAreHarmless) {
    // This id is never passed to create_window, so each window call below has to cope with finding
    // no entry.
    const auto unknown = reinterpret_cast<WindowId>(0x999);
    Image frame(4, 4);
    backend->present(unknown, frame.view(), RECT{0, 0, 4, 4});
    backend->set_frame(unknown, RECT{0, 0, 4, 4});
    backend->set_title(unknown, "x");
    backend->show_window(unknown, true, true);
    backend->raise_window(unknown);
    backend->destroy_window(unknown);
    backend->set_cursor(system_cursor(32512));
    EXPECT_TRUE(backend->set_clipboard_text("text"));
    EXPECT_EQ(backend->shown_pixels(unknown).width, 0);
}

} // namespace
