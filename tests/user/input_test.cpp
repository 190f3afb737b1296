// Input through SendInput: the window under the cursor gets client or non-client messages,
// capture, activation by a click, double clicks, leave tracking, the keyboard to the focus.
#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// Button state and cursor position outlive a test's thread, so the fixture releases the buttons
// before and after each test. A button left down would change what the next test's clicks and
// moves mean.
class Input : public ::testing::Test {
protected:
    void SetUp() override {
        MessageLog::instance().clear();
        release_buttons();
    }
    void TearDown() override { release_buttons(); }
    MessageLog& log = MessageLog::instance();

    static void release_buttons() {
        for (DWORD up : {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP}) send_mouse(up);
    }
    // Sends one mouse event at the given screen point. A negative x, as in the default, leaves the
    // cursor where it is, so a release after a press lands on the same spot.
    static void send_mouse(DWORD flags, POINT at = {-1, -1}) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        if (at.x >= 0) {
            // The cursor is placed first because the event itself carries no coordinates: its dx
            // and dy stay zero.
            SetCursorPos(at.x, at.y);
        }
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
    static void send_key(WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &input, sizeof input);
    }
};

// Unlike LoggedMessage this keeps lParam, which holds the mouse coordinates and the key flags.
struct Delivered {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// Runs the thread's messages and returns what reached `window`, of the interesting kinds.
std::vector<Delivered> pump_for(HWND window, const std::vector<UINT>& interesting) {
    std::vector<Delivered> out;
    MSG msg;
    // The null window takes messages for every window of the thread, so one call empties the whole
    // queue whichever window is asked about. Messages that are sent rather than queued do not show
    // up in the result; tests read those from the log.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Recorded before dispatch, so a message counts even if handling it destroys the window.
        // An empty list records nothing, unlike MessageLog::of, where it means no filter.
        if (msg.hwnd == window &&
            std::find(interesting.begin(), interesting.end(), msg.message) != interesting.end())
            out.push_back({msg.message, msg.wParam, msg.lParam});
        // Turns key presses into WM_CHAR messages in the queue, which this same loop then picks
        // up.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return out;
}

TEST_F(Input, ClicksReachTheWindowUnderTheCursorInClientCoordinates) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE | WS_BORDER, nullptr, {300, 200, 500, 400});
        const HWND child = create_logged(WS_CHILD | WS_VISIBLE, top, {20, 30, 120, 90});
        // Clears what creation queued, so the next call sees just the clicks.
        pump_for(top, {});
        // The child's client origin is at (300 + 1 + 20, 200 + 1 + 30) = (321, 231), so this press
        // is at (20, 30) inside it.
        send_mouse(MOUSEEVENTF_LEFTDOWN, {341, 261});
        send_mouse(MOUSEEVENTF_LEFTUP);
        const auto got = pump_for(child, {WM_LBUTTONDOWN, WM_LBUTTONUP});
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(got[0].wparam, static_cast<WPARAM>(MK_LBUTTON));
        EXPECT_EQ(LOWORD(got[0].lparam), 20); // 341 - 300 - 1 (border) - 20
        EXPECT_EQ(HIWORD(got[0].lparam), 30);
        // wParam lists the buttons still held, and after the release there are none.
        EXPECT_EQ(got[1].wparam, 0u);
        // The border is not client area: a non-client message with the hit code.
        send_mouse(MOUSEEVENTF_LEFTDOWN, {300, 300});
        send_mouse(MOUSEEVENTF_LEFTUP);
        // The window's left border is the column x = 300, so the press goes to the top window
        // itself and not to its child.
        const auto border = pump_for(top, {WM_NCLBUTTONDOWN});
        ASSERT_EQ(border.size(), 1u);
        EXPECT_EQ(border[0].wparam, static_cast<WPARAM>(HTBORDER));
        DestroyWindow(top);
    });
}

TEST_F(Input, CaptureTakesTheMouseWhereverItIs) {
    on_fresh_thread([&] {
        const HWND a = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 200});
        const HWND b = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {300, 100, 400, 200});
        pump_for(a, {});
        // From here until ReleaseCapture the mouse messages go to `a`, even with the cursor over
        // `b`.
        SetCapture(a);
        send_mouse(MOUSEEVENTF_MOVE, {350, 150});
        const auto moves = pump_for(a, {WM_MOUSEMOVE});
        ASSERT_EQ(moves.size(), 1u);
        // 350 - 100 = 250, well beyond the 100 pixels of `a`. The cast to SHORT matters under
        // capture, where a point left of the window has a negative coordinate.
        EXPECT_EQ(static_cast<SHORT>(LOWORD(moves[0].lparam)), 250);
        ReleaseCapture();
        // One pixel further on, so the cursor really moves and `b`, now without a rival, gets the
        // message.
        send_mouse(MOUSEEVENTF_MOVE, {351, 150});
        EXPECT_EQ(pump_for(b, {WM_MOUSEMOVE}).size(), 1u);
        DestroyWindow(a);
        DestroyWindow(b);
    });
}

TEST_F(Input, AClickActivatesAnInactiveWindow) {
    on_fresh_thread([&] {
        const HWND a = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 200});
        const HWND b = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {300, 100, 400, 200});
        // The window shown last is active, which makes `a` the inactive one the test needs.
        ASSERT_EQ(GetActiveWindow(), b);
        log.clear();
        send_mouse(MOUSEEVENTF_LEFTDOWN, {150, 150});
        send_mouse(MOUSEEVENTF_LEFTUP);
        // Activation happens while the queued press is being retrieved, so nothing has changed
        // until the queue is pumped.
        pump_for(a, {});
        EXPECT_EQ(GetActiveWindow(), a);
        // WM_MOUSEACTIVATE and WM_ACTIVATE are sent straight to the procedure, so they are looked
        // up in the log. Their order shows that the window is active before it sees the press.
        const auto seen = log.of(a, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN});
        EXPECT_EQ(seen, (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}));
        DestroyWindow(a);
        DestroyWindow(b);
    });
}

TEST_F(Input, DisabledWindowsGetNoClicks) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 200});
        pump_for(top, {});
        EnableWindow(top, FALSE);
        send_mouse(MOUSEEVENTF_LEFTDOWN, {150, 150});
        send_mouse(MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(pump_for(top, {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
        DestroyWindow(top);
    });
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskForThem) {
    on_fresh_thread([&] {
        WNDCLASSA cls{};
        // This style is what asks for WM_LBUTTONDBLCLK. The logging class does not set it and
        // serves as the counterexample.
        cls.style = CS_DBLCLKS;
        // No logging is needed, since pump_for sees the queued messages before they reach a
        // procedure.
        cls.lpfnWndProc = &DefWindowProcA;
        cls.lpszClassName = "TestDoubleClicks";
        RegisterClassA(&cls);
        const HWND wants = CreateWindowExA(0, "TestDoubleClicks", "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50,
                                           nullptr, nullptr, nullptr, nullptr);
        const HWND plain = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {300, 100, 350, 150});
        for (HWND w : {wants, plain}) {
            // The points lie 200 pixels apart, so the first click on `plain` cannot pair with the
            // last one on `wants`.
            const POINT at = w == wants ? POINT{120, 120} : POINT{320, 120};
            for (int i = 0; i < 2; ++i) {
                send_mouse(MOUSEEVENTF_LEFTDOWN, at);
                send_mouse(MOUSEEVENTF_LEFTUP);
            }
            const auto got = pump_for(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
            ASSERT_EQ(got.size(), 2u);
            // The double-click message takes the place of the second press, so there are two
            // messages in both cases.
            EXPECT_EQ(got[1].message, w == wants ? static_cast<UINT>(WM_LBUTTONDBLCLK)
                                                 : static_cast<UINT>(WM_LBUTTONDOWN));
        }
        DestroyWindow(wants);
        DestroyWindow(plain);
        // Comes after the window is destroyed, because a class with a window cannot be
        // unregistered.
        UnregisterClassA("TestDoubleClicks", nullptr);
    });
}

TEST_F(Input, LeaveTrackingPostsOneMouseLeave) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 200});
        // The cursor must be inside before tracking starts; a request made from outside is
        // answered immediately.
        send_mouse(MOUSEEVENTF_MOVE, {150, 150});
        pump_for(window, {});
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        ASSERT_TRUE(TrackMouseEvent(&track));
        // Moving within the window, which spans 100 to 200, is not leaving it.
        send_mouse(MOUSEEVENTF_MOVE, {160, 150});
        EXPECT_TRUE(pump_for(window, {WM_MOUSELEAVE}).empty());
        send_mouse(MOUSEEVENTF_MOVE, {600, 600});
        EXPECT_EQ(pump_for(window, {WM_MOUSELEAVE}).size(), 1u);
        // Going in and out again without a new request: the earlier one was used up by the first
        // leave.
        send_mouse(MOUSEEVENTF_MOVE, {150, 150});
        send_mouse(MOUSEEVENTF_MOVE, {600, 600});
        EXPECT_TRUE(pump_for(window, {WM_MOUSELEAVE}).empty()); // one shot
        // Asking while outside gives the message at once.
        ASSERT_TRUE(TrackMouseEvent(&track));
        EXPECT_EQ(pump_for(window, {WM_MOUSELEAVE}).size(), 1u);
        DestroyWindow(window);
    });
}

TEST_F(Input, KeysGoToTheFocusAndTranslateIntoCharacters) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 200});
        const HWND edit = create_logged(WS_CHILD | WS_VISIBLE, top, {0, 0, 50, 20});
        // Keys follow the focus, not the cursor or the active window, so the child gets them. It
        // is a plain logging window despite its name.
        SetFocus(edit);
        pump_for(top, {});
        send_key(VK_SHIFT, false);
        send_key('A', false);
        send_key('A', true);
        send_key(VK_SHIFT, true);
        const auto got = pump_for(edit, {WM_KEYDOWN, WM_KEYUP, WM_CHAR});
        // Shift down, A down, the character, A up, shift up. The character comes right behind its
        // key press because translating the press queues it.
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[1].message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(got[1].wparam, static_cast<WPARAM>('A'));
        EXPECT_EQ(got[2].message, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(got[2].wparam, static_cast<WPARAM>('A')); // shifted
        // Bit 31 of lParam is the transition state, set for a key going up.
        EXPECT_TRUE(got[3].lparam & (LPARAM{1} << 31));     // a release
        // GetKeyState follows the messages the thread has retrieved, so it shows the release once
        // the queue is pumped.
        EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
        DestroyWindow(top);
    });
}

TEST_F(Input, DraggingTheCaptionMovesTheWindow) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_VISIBLE | WS_CAPTION, nullptr, {100, 100, 300, 200});
        pump_for(window, {});
        // Dispatching the press on the caption does not return until the button is released, so
        // the move and the release have to come from a second thread. It sleeps first because they
        // must follow the press.
        const HANDLE driver = CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
            Sleep(20);
            INPUT moves[2]{};
            moves[0].type = moves[1].type = INPUT_MOUSE;
            moves[0].mi.dwFlags = MOUSEEVENTF_MOVE;
            // Without MOUSEEVENTF_ABSOLUTE this is a relative move: the cursor goes from (150,
            // 110) to (190, 135), and the window from (100, 100) to (140, 125).
            moves[0].mi.dx = 40;
            moves[0].mi.dy = 25;
            moves[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            SendInput(2, moves, sizeof(INPUT));
            return 0;
        }, nullptr, 0, nullptr);
        send_mouse(MOUSEEVENTF_LEFTDOWN, {150, 110}); // on the caption
        pump_for(window, {});                          // the move loop runs inside
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, 140);
        EXPECT_EQ(r.top, 125);
        // Lets the driver finish before its handle is closed, with a bound of ten seconds.
        WaitForSingleObject(driver, 10000);
        CloseHandle(driver);
        DestroyWindow(window);
    });
}

TEST_F(Input, APressAndReleaseQueuedTogetherOnTheCloseBoxCloses) {
    on_fresh_thread([&] {
        const HWND window =
            create_logged(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, nullptr, {100, 100, 300, 200});
        pump_for(window, {});
        POINT close{-1, -1};
        // Scans leftwards from the last column, 299, and stops at the first close-box hit. It then
        // steps two pixels further in: a first hit at 294 would give 292. Without any hit x stays
        // -1 and the assertion below ends the test.
        for (LONG x = 299; x > 200 && close.x < 0; --x)
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, 108)) == HTCLOSE) close = {x - 2, 108};
        ASSERT_GE(close.x, 0) << "no close box on the caption";
        SetCursorPos(close.x, close.y);
        INPUT click[2]{};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        // One call queues both events, so the release is already waiting when the press is
        // handled, and tracking the box must find it there.
        SendInput(2, click, sizeof(INPUT));
        pump_for(window, {});
        // The default handling of WM_CLOSE destroys the window, so the test does not do it.
        EXPECT_FALSE(IsWindow(window));
    });
}

// A window with a minimize box only: the maximize box beside it is greyed and a click on it does
// nothing, while the minimize box works.
TEST_F(Input, OnlyTheCaptionBoxesOfTheStyleAct) {
    on_fresh_thread([&] {
        const HWND window = create_logged(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                          nullptr, {100, 100, 300, 200});
        pump_for(window, {});
        // Finds a caption box by hit testing: the row y = 108 gives its horizontal extent, then
        // the column at its left edge gives the vertical one. The right and bottom edges are
        // exclusive, hence the + 1, and -1 means not found.
        const auto box = [&](LRESULT part) {
            RECT r{-1, -1, -1, -1};
            for (LONG x = 100; x < 300; ++x) {
                if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, 108)) != part) continue;
                if (r.left < 0) r.left = x;
                r.right = x + 1;
            }
            for (LONG y = 100; y < 130; ++y) {
                if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(r.left, y)) != part) continue;
                if (r.top < 0) r.top = y;
                r.bottom = y + 1;
            }
            return r;
        };
        // The maximize box must answer with its own hit code although the style lacks
        // WS_MAXIMIZEBOX.
        const RECT maximize = box(HTMAXBUTTON), minimize = box(HTMINBUTTON);
        ASSERT_GE(maximize.left, 0);
        ASSERT_GE(minimize.left, 0);
        // Inside the box's raised edge, where only the glyph is drawn.
        const auto black_pixels = [&](const RECT& r) {
            // A window DC has its origin at the window's top left corner, so the screen
            // coordinates are reduced by the window's position of 100.
            const HDC dc = GetWindowDC(window);
            int count = 0;
            for (LONG x = r.left + 2; x < r.right - 2; ++x)
                for (LONG y = r.top + 2; y < r.bottom - 2; ++y) count += GetPixel(dc, x - 100, y - 100) == RGB(0, 0, 0);
            ReleaseDC(window, dc);
            return count;
        };
        EXPECT_EQ(black_pixels(maximize), 0) << "a greyed glyph has no black";
        EXPECT_GT(black_pixels(minimize), 0);

        const auto click = [&](const RECT& r) {
            send_mouse(MOUSEEVENTF_LEFTDOWN, {(r.left + r.right) / 2, 108});
            send_mouse(MOUSEEVENTF_LEFTUP);
            pump_for(window, {});
        };
        // The ineffective click comes first: once minimized, the window no longer has its boxes at
        // these points.
        click(maximize);
        EXPECT_FALSE(IsZoomed(window));
        click(minimize);
        EXPECT_TRUE(IsIconic(window));
        DestroyWindow(window);
    });
}

} // namespace
