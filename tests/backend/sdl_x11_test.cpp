// The SDL backend on a real X server, with real X input from xdotool. Skipped without a
// display (tests/backend/x11_smoke.sh runs them under Xvfb).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <platform/win32/window.h>

#include "backend/rect_math.h"
#include "backend/sdl/sdl_backend.h"
#include "descriptions.h"

namespace {

using namespace platform::backend;
using backend_tests::window_of;
using namespace std::chrono_literals;

// Polls until `done` holds or five seconds have passed; whether it held.
bool poll_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

const auto window_id = reinterpret_cast<WindowId>(0x4242);

struct Recorder final : InputSink {
    void deliver(const InputEvent& event) override {
        std::lock_guard lock(mutex);
        events.push_back(event);
    }
    // The first event of `kind` within a few seconds.
    std::optional<InputEvent> wait_for(InputKind kind) {
        std::optional<InputEvent> found;
        poll_until([&] {
            std::lock_guard lock(mutex);
            for (const auto& e : events)
                if (e.kind == kind) {
                    found = e;
                    return true;
                }
            return false;
        });
        return found;
    }
    // The keys pressed and released so far: (virtual key, down, window).
    std::vector<std::tuple<UINT, bool, WindowId>> keys() {
        std::lock_guard lock(mutex);
        std::vector<std::tuple<UINT, bool, WindowId>> found;
        for (const auto& e : events)
            if (e.kind == InputKind::key_down || e.kind == InputKind::key_up)
                found.emplace_back(e.virtual_key, e.kind == InputKind::key_down, e.window);
        return found;
    }
    bool any(InputKind kind) {
        std::lock_guard lock(mutex);
        for (const auto& e : events)
            if (e.kind == kind) return true;
        return false;
    }
    std::mutex mutex;
    std::vector<InputEvent> events;
};

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

class SdlX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests move the pointer and type: never on a person's own display.
        if (!std::getenv("TANDRO_X11_SMOKE_INSIDE"))
            GTEST_SKIP() << "runs inside the private X server of tests/backend/x11_smoke.sh";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        if (!run("command -v xdotool > /dev/null")) GTEST_SKIP() << "no xdotool";
        std::string why;
        backend = SdlBackend::start(false, 2, why);
        if (!backend) GTEST_SKIP() << why;
        backend->set_input_sink(&recorder);
    }
    void TearDown() override {
        if (backend) backend->set_input_sink(nullptr);
        backend.reset();
    }

    // A 100 x 60 window at (50, 40) on the layer's screen, so (100, 80) on the desktop.
    void open_window(const char* title) {
        auto description = window_of(window_id, RECT{50, 40, 150, 100});
        description.title = title;
        backend->create_window(description);
        backend->show_window(window_id, true, true);
        const Image frame(100, 60, 0x336699);
        backend->present(window_id, frame.view(), RECT{0, 0, 100, 60});
        ASSERT_TRUE(run(std::string("xdotool search --sync --name '^") + title + "$' > /dev/null"));
    }

    // A second window over the first, shown once it has its frame.
    void show_second(WindowId id, const WindowDescription& description, bool activate) {
        const std::uint64_t frames = backend->frames_presented();
        backend->create_window(description);
        backend->show_window(id, true, activate);
        const Image frame(width_of(description.frame), height_of(description.frame), 0xFFFFFF);
        backend->present(id, frame.view(), RECT{0, 0, frame.width, frame.height});
        ASSERT_TRUE(backend->wait_for_frames(frames + 1, 5s));
    }

    std::unique_ptr<SdlBackend> backend;
    Recorder recorder;
};

TEST_F(SdlX11, TheWindowAppearsUnderItsTitleWithItsFrame) {
    open_window("tandro x11 title");
    const Image shown = backend->shown_pixels(window_id);
    ASSERT_EQ(shown.width, 200);
    ASSERT_EQ(shown.height, 120);
    EXPECT_EQ(shown.at(199, 119) & 0xFFFFFFu, 0x336699u);
}

TEST_F(SdlX11, RealClicksArriveScaledBackToTheLayersScreen) {
    open_window("tandro x11 click");
    // Desktop (131, 101) is local (31, 21), layer local (15, 10), layer screen (65, 50).
    ASSERT_TRUE(run("xdotool mousemove 131 101 click 1"));
    const auto down = recorder.wait_for(InputKind::button_down);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->window, window_id);
    EXPECT_EQ(down->button, 0);
    EXPECT_EQ(down->screen.x, 65);
    EXPECT_EQ(down->screen.y, 50);
    EXPECT_TRUE(recorder.wait_for(InputKind::button_up));
}

TEST_F(SdlX11, KeysTypedIntoTheWindow) {
    open_window("tandro x11 keys");
    ASSERT_TRUE(run("xdotool mousemove 120 100 click 1"));
    ASSERT_TRUE(recorder.wait_for(InputKind::button_up));
    ASSERT_TRUE(run("xdotool search --name '^tandro x11 keys$' windowfocus --sync key a"));
    const auto key = recorder.wait_for(InputKind::key_down);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->virtual_key, static_cast<UINT>('A'));
    EXPECT_EQ(key->scan_code, 0x1Eu);
    const auto text = recorder.wait_for(InputKind::text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "a");
}

const auto second_id = reinterpret_cast<WindowId>(0x4343);

// Bare Xvfb has no window manager, and SDL then gives the focus to every window it maps.
// Alt is held while a window that must not take the focus appears (the system menu opened by
// Alt+Space): the keys go on arriving from the window typed in, exactly as typed.
TEST_F(SdlX11, AWindowShownWithoutActivationLeavesTheKeysWhereTheyWere) {
    const WindowDescription second[] = {
        window_of(second_id, RECT{60, 60, 140, 90}, window_id, WindowKind::popup_menu),
        window_of(second_id, RECT{60, 60, 140, 90}, window_id, WindowKind::tooltip, true),
        window_of(second_id, RECT{60, 60, 140, 90}, window_id, WindowKind::normal),
    };
    for (const WindowDescription& description : second) {
        SCOPED_TRACE(static_cast<int>(description.kind));
        open_window("tandro x11 held");
        ASSERT_TRUE(run("xdotool search --name '^tandro x11 held$' windowfocus --sync keydown alt"));
        ASSERT_TRUE(recorder.wait_for(InputKind::key_down));
        show_second(second_id, description, false);
        ASSERT_TRUE(run("xdotool keyup alt key a"));
        poll_until([&] { return recorder.keys().size() >= 4; });
        std::this_thread::sleep_for(100ms);
        using Key = std::tuple<UINT, bool, WindowId>;
        EXPECT_EQ(recorder.keys(), (std::vector<Key>{{VK_MENU, true, window_id}, {VK_MENU, false, window_id},
                                                     {'A', true, window_id}, {'A', false, window_id}}));
        backend->destroy_window(second_id);
        backend->destroy_window(window_id);
        std::lock_guard lock(recorder.mutex);
        recorder.events.clear();
    }
}

// Within 2 s the X input focus is on the window with this title.
bool focus_comes_to(const std::string& title) {
    return run("for i in $(seq 100); do [ \"$(xdotool getwindowfocus getwindowname 2> /dev/null)\" = '" + title +
               "' ] && exit 0; sleep 0.02; done; exit 1");
}

// An owned window that took the focus gives it back to its owner when it goes.
TEST_F(SdlX11, TheFocusGoesBackToTheOwner) {
    open_window("tandro x11 owner");
    ASSERT_TRUE(run("xdotool search --name '^tandro x11 owner$' windowfocus --sync"));
    auto box = window_of(second_id, RECT{60, 60, 140, 90}, window_id);
    box.title = "tandro x11 box";
    show_second(second_id, box, true);
    ASSERT_TRUE(focus_comes_to("tandro x11 box"));
    backend->show_window(second_id, false, false);
    ASSERT_TRUE(focus_comes_to("tandro x11 owner"));
    backend->destroy_window(second_id);
}

TEST_F(SdlX11, OurOwnMovesAreNotReportedAsTheWindowManagers) {
    open_window("tandro x11 move");
    // SDL reports the first move after the second was asked for: it is no move back.
    backend->set_frame(window_id, RECT{60, 50, 160, 110});
    backend->set_frame(window_id, RECT{70, 60, 190, 130});
    // The window really moved and grew...
    ASSERT_TRUE(run("for i in $(seq 100); do xdotool search --name '^tandro x11 move$' "
                    "getwindowgeometry | tr '\\n' ' ' | grep -q 'Position: 140,120.*"
                    "Geometry: 240x140' && exit 0; sleep 0.02; done; exit 1"));
    // ...and nobody else moved it.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(recorder.any(InputKind::moved));

    // A move from outside the program is reported, in layer coordinates.
    ASSERT_TRUE(run("xdotool search --name '^tandro x11 move$' windowmove 300 200"));
    const auto moved = recorder.wait_for(InputKind::moved);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->frame.left, 150);
    EXPECT_EQ(moved->frame.top, 100);
    EXPECT_EQ(moved->frame.right, 270);
    EXPECT_EQ(moved->frame.bottom, 170);
}

// The layer's answer for the top 10 rows of the window is the caption.
std::atomic<int> hit_tests{0};
std::atomic<LONG> last_hit_y{0};
LRESULT caption_on_top(WindowId window, POINT screen) {
    ++hit_tests;
    last_hit_y = screen.y;
    return window == window_id && screen.y < 50 ? HTCAPTION : HTCLIENT;
}

TEST_F(SdlX11, TheCaptionIsTheWindowManagersTheClientAreaOurs) {
    backend->set_hit_test(caption_on_top);
    open_window("tandro x11 caption");
    // Layer screen y 44: the caption. The press starts a window manager drag, not a click.
    ASSERT_TRUE(run("xdotool mousemove 120 88 click 1"));
    poll_until([&] { return hit_tests != 0; });
    EXPECT_EQ(last_hit_y, 44);
    // Layer screen y 70: the client area.
    ASSERT_TRUE(run("xdotool mousemove 120 140 click 1"));
    const auto down = recorder.wait_for(InputKind::button_down);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->screen.y, 70) << "the caption's press never reached the layer";
    backend->set_hit_test(nullptr);
}

TEST_F(SdlX11, TheClipboardReachesTheDesktop) {
    if (!run("command -v xclip > /dev/null")) GTEST_SKIP() << "no xclip";
    open_window("tandro x11 clipboard");
    EXPECT_TRUE(backend->set_clipboard_text("Caption\r\nText"));
    ASSERT_TRUE(run("for i in $(seq 100); do [ \"$(xclip -o -selection clipboard 2>/dev/null)\" = "
                    "\"$(printf 'Caption\\r\\nText')\" ] && exit 0; sleep 0.02; done; exit 1"));
}

TEST_F(SdlX11, ToolTipsAndMenusAreWindowsToo) {
    auto tip = window_of(window_id, RECT{10, 10, 60, 30}, nullptr, WindowKind::tooltip, true);
    tip.title = "tandro x11 tip";
    backend->create_window(tip);
    backend->show_window(window_id, true, false);
    const Image frame(50, 20, 0xFFFFE1);
    backend->present(window_id, frame.view(), RECT{0, 0, 50, 20});
    ASSERT_TRUE(backend->wait_for_frames(1, 5s));
    EXPECT_EQ(backend->shown_pixels(window_id).at(0, 0) & 0xFFFFFFu, 0xFFFFE1u);
}

} // namespace
