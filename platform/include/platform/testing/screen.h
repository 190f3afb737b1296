// The headless screen, as one test sees it. Make one at the start of a test:
//
//     Screen screen;
//     Window button = screen.find({.class_name = "Button", .text = "&Go"});
//     screen.mouse().click_at(button.centre());
//     EXPECT_TRUE(screen.wait_until([&] { return !button.exists(); }));
//
// It refuses to run on any other backend, and starts with empty records of sounds, links and
// the clipboard. When it goes, it destroys the windows the test left on its thread, releases
// keys and buttons still held and puts the pointer back in the bottom-right corner, so tests
// do not leak into each other. See docs/testing.md for which thread pumps and which drives.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <platform/win32/types.h>

#include <platform/testing/background_call.h>
#include <platform/testing/geometry.h>
#include <platform/testing/input.h>
#include <platform/testing/message_box.h>
#include <platform/testing/picture.h>
#include <platform/testing/window.h>

namespace platform::testing {

struct PlayedSound {
    std::vector<std::uint8_t> wave;  // a RIFF WAVE image
    bool async = false;
};

class Screen {
public:
    // Throws std::runtime_error unless the headless backend is the one in use.
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // --- Input -----------------------------------------------------------------------------
    Mouse& mouse() { return mouse_; }
    Keyboard& keyboard() { return keyboard_; }

    // --- Finding windows ----------------------------------------------------------------------
    // Matching windows, depth first in z-order (top-level windows first, then their children).
    std::vector<Window> find_all(const WindowQuery& query) const;
    // The first match, or an empty Window.
    Window find(const WindowQuery& query) const;
    // The top-level windows of a thread, the top of the z-order first.
    std::vector<Window> windows_of_thread(DWORD thread_id) const;

    // --- Letting messages flow ----------------------------------------------------------------
    // Runs the calling thread's messages (each given to the class library's PreTranslateMessage
    // and to IsDialogMessage of its dialog first) until none is waiting. Stops at WM_QUIT and
    // leaves it in the queue.
    void pump() const;
    // Pumps while it waits; true as soon as the condition holds, false once the timeout (real
    // time, whatever TANDRO_TIME_SCALE says) has passed without it.
    bool wait_until(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = default_timeout) const;
    // Pumps for that long (real time): what the program does in the meantime happens.
    void pump_for(std::chrono::milliseconds duration) const {
        wait_until([] { return false; }, duration);
    }
    // Runs `modal` (DoModal, MessageBox, TrackPopupMenu...) on the calling thread while `script`
    // drives it from a thread of its own. True when the modal call returned by itself within
    // `timeout` after the script ended; otherwise its loops are ended by force (see
    // BackgroundCall::wait) and the result is false. An exception of either is thrown here.
    [[nodiscard]] bool run_modal(const std::function<void()>& modal,
                                 const std::function<void()>& script,
                                 std::chrono::milliseconds timeout = default_timeout);
    // The other way round: `call` runs on a thread of its own while this thread drives.
    BackgroundCall run_on_thread(std::function<void()> call) { return BackgroundCall(std::move(call)); }

    // --- Message boxes ------------------------------------------------------------------------
    // The boxes open now, the top of the z-order first.
    std::vector<MessageBoxWindow> message_boxes() const;
    // The first box (with that caption, if given) to be open, or an empty one after the timeout.
    MessageBoxWindow wait_for_message_box(const std::optional<std::string>& caption = std::nullopt,
                                          std::chrono::milliseconds timeout = default_timeout) const;

    // --- Pixels ---------------------------------------------------------------------------------
    SIZE size() const;
    // The composed screen, as a person would see it (a copy of it all: take one picture to
    // look at many pixels).
    Picture picture() const;
    COLORREF pixel(POINT screen) const { return picture().at(screen); }
    bool screenshot(const std::string& path) const { return picture().save_png(path); }

    // --- What the program did beyond its windows, since this Screen was made -----------------
    std::vector<PlayedSound> sounds() const;
    std::vector<std::string> links() const;
    std::string clipboard_text() const;
    // The system cursor (IDC_*) last shown; 0 for an image cursor or none yet.
    UINT cursor() const;
    // Without a sound device every sound fails, as on a machine without one. Restored when
    // the Screen goes.
    void set_sound_device(bool present);

private:
    DWORD thread_id_ = 0;
    Mouse mouse_;
    Keyboard keyboard_;
};

} // namespace platform::testing
