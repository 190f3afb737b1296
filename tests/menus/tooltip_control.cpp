// The tooltip control: its tools, its delays, and the tip it shows for relayed mouse messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>
#include <platform/win32/controls.h>

namespace {

using platform::testing::Screen;
using platform::testing::Window;

// Drives a tooltip control with messages and a simulated mouse. Once a test stores the control in
// log.tooltip, tool_proc relays mouse moves and left presses to it. The control answers with
// WM_NOTIFY, whose codes tool_proc appends to the same log. SetUp connects the log before it
// creates windows, and TearDown disconnects it. Tests of the tool list and the delays leave
// log.tooltip null and talk to the control directly.
struct ToolWindowLog {
    std::vector<UINT> notifications;
    HWND tooltip = nullptr;  // relays this window's mouse messages when set
    const char* callback_text = "From the callback";
};
// A window procedure gets no pointer to the fixture, so it finds the log here. While this is null,
// messages go straight to DefWindowProcA.
ToolWindowLog* tool_log = nullptr;

LRESULT CALLBACK tool_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (tool_log && tool_log->tooltip && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN)) {
        // The control expects a whole MSG, so one is rebuilt from the arguments, with time and
        // point left zero. SendMessageA returns after the control has handled it, so a local is
        // enough.
        MSG msg{window, message, wparam, lparam, 0, {}};
        SendMessageA(tool_log->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    if (message == WM_NOTIFY && tool_log) {
        // Notification structures begin with an NMHDR. Its code must be checked before the pointer
        // is taken for a larger type.
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        tool_log->notifications.push_back(header->code);
        // Just the pointer is stored, so the text has to outlive this call.
        if (header->code == TTN_GETDISPINFOA)
            reinterpret_cast<NMTTDISPINFOA*>(lparam)->lpszText = const_cast<LPSTR>(tool_log->callback_text);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

class Tooltips : public ::testing::Test {
protected:
    void SetUp() override {
        tool_log = &log;
        // Registers TOOLTIPS_CLASSA, without which the control could not be created.
        InitCommonControls();
        WNDCLASSA cls{};
        cls.lpfnWndProc = &tool_proc;
        cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        cls.lpszClassName = "MenusToolWindow";
        RegisterClassA(&cls);
        // A popup without a border has its client area at the window's corner, so client 20, 20 is
        // screen 120, 120. The position checks below count on that.
        owner = CreateWindowExA(0, "MenusToolWindow", "Tools", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
        // TTS_ALWAYSTIP lets tips appear while the owner is not the active window.
        tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, owner,
                                  nullptr, nullptr, nullptr);
        ASSERT_TRUE(owner && tooltip);
    }
    void TearDown() override { tool_log = nullptr; }

    TOOLINFOA info(UINT_PTR id, const char* text, RECT rect = RECT{0, 0, 100, 50}) const {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = owner;
        ti.uId = id;
        // In client coordinates of ti.hwnd.
        ti.rect = rect;
        // The field is input when a tool is added or updated and the output buffer when its text
        // is fetched, so it cannot be const.
        ti.lpszText = const_cast<LPSTR>(text);
        return ti;
    }
    BOOL add(UINT_PTR id, const char* text, RECT rect = RECT{0, 0, 100, 50}) {
        TOOLINFOA ti = info(id, text, rect);
        return static_cast<BOOL>(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    }
    std::string text_of(UINT_PTR id) const {
        // Zeroed, so a control that writes nothing yields an empty string.
        char buffer[128] = {};
        TOOLINFOA ti = info(id, buffer);
        SendMessageA(tooltip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&ti));
        return buffer;
    }

    Screen screen;
    ToolWindowLog log;
    HWND owner = nullptr, tooltip = nullptr;
};

TEST_F(Tooltips, ToolsAreAddedUpdatedAndRemoved) {
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_TRUE(add(1, "First"));
    EXPECT_TRUE(add(2, "Second"));
    EXPECT_FALSE(add(1, "Again"));  // one tool per window and id
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(text_of(1), "First");

    // The tool to change is found by its window and id, and the text is replaced.
    TOOLINFOA update = info(1, "Changed");
    SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&update));
    EXPECT_EQ(text_of(1), "Changed");

    char buffer[80] = {};
    TOOLINFOA listed{};
    listed.cbSize = sizeof listed;
    listed.lpszText = buffer;
    // The number is a zero-based index and not an id: 1 gives the tool with id 2, and 2 is past
    // the end.
    EXPECT_TRUE(SendMessageA(tooltip, TTM_ENUMTOOLSA, 1, reinterpret_cast<LPARAM>(&listed)));
    EXPECT_EQ(listed.uId, 2u);
    EXPECT_STREQ(buffer, "Second");
    EXPECT_FALSE(SendMessageA(tooltip, TTM_ENUMTOOLSA, 2, reinterpret_cast<LPARAM>(&listed)));

    TOOLINFOA gone = info(2, nullptr);
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&gone));
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(Tooltips, MalformedToolInfoIsRefused) {
    TOOLINFOA small = info(3, "x");
    // The size tells the control which layout it was given, and 8 bytes are too few for any of
    // them. A null pointer is refused as well, and relaying one must do no harm.
    small.cbSize = 8;
    EXPECT_FALSE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&small)));
    EXPECT_FALSE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, 0));
    SendMessageA(tooltip, TTM_RELAYEVENT, 0, 0);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 0);
    // The first layout, without lParam, is still a tool.
    TOOLINFOA first = info(4, "old");
    first.cbSize = TTTOOLINFOA_V1_SIZE;
    EXPECT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&first)));
}

TEST_F(Tooltips, DelaysFollowTheInitialOne) {
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 100);
    // One number sets all three delays: autopop is ten times the initial delay and reshow a fifth
    // of it, so 200 gives 2000 and 40. The defaults 500, 5000 and 100 have the same ratios.
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 200);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2000);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 40);
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 700);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 700);
    // A low word of -1 restores the default of 5000, not the 2000 derived from the initial delay
    // set above.
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(-1, 0));
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    // Returns the previous width, where -1 means no limit.
    EXPECT_EQ(SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, 400), -1);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 400);
}

TEST_F(Tooltips, TheTipShowsOnceTheMouseRestsAndGoesOnAClick) {
    ASSERT_TRUE(add(1, "Resting tip"));
    log.tooltip = tooltip;
    const Window tip(tooltip);
    // Taken before the move, so the measured time cannot come out shorter than the real wait.
    const DWORD start = GetTickCount();
    screen.mouse().move_to(Window(owner).to_screen(POINT{20, 20}));
    EXPECT_FALSE(tip.visible());
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    // The initial delay is 500 ms; the 50 ms of slack covers the coarse steps of GetTickCount.
    EXPECT_GE(GetTickCount() - start, 450u);
    // Below the cursor, in the info colours, with the tool's text.
    EXPECT_GE(tip.rect().top, 120);
    // The cursor is at screen 120, 120: the owner's corner at 100 plus 20.
    EXPECT_LE(std::abs(tip.rect().left - 120), 2);
    EXPECT_EQ(tip.pixel(2, 2), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(std::count(log.notifications.begin(), log.notifications.end(), TTN_SHOW), 1);

    // The press is relayed and hides the tip at once, so nothing is waited for.
    screen.mouse().press();
    screen.mouse().release();
    EXPECT_FALSE(tip.visible());
    EXPECT_EQ(std::count(log.notifications.begin(), log.notifications.end(), TTN_POP), 1);
}

TEST_F(Tooltips, LeavingTheToolHidesItAndAnInactiveControlShowsNothing) {
    // A small tool, so that 150, 150 is off the tool but still on the owner. That move is relayed,
    // and the tip hides without a wait.
    ASSERT_TRUE(add(1, "Tip", RECT{0, 0, 50, 50}));
    log.tooltip = tooltip;
    const Window tip(tooltip);
    screen.mouse().move_to(Window(owner).to_screen(POINT{20, 20}));
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    screen.mouse().move_to(Window(owner).to_screen(POINT{150, 150}));
    EXPECT_FALSE(tip.visible());

    // Off the window altogether nothing is relayed; the control notices by itself.
    screen.mouse().move_to(Window(owner).to_screen(POINT{20, 20}));
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    // The owner ends at 400, 300, so this point is well outside it.
    screen.mouse().move_to(POINT{700, 600});
    EXPECT_TRUE(screen.wait_until([&] { return !tip.visible(); }, std::chrono::milliseconds(1000)));

    SendMessageA(tooltip, TTM_ACTIVATE, FALSE, 0);
    screen.mouse().move_to(Window(owner).to_screen(POINT{25, 25}));
    // Waits 900 ms, well past the 500 ms initial delay; a shorter wait would pass even for an
    // active control.
    EXPECT_FALSE(screen.wait_until([&] { return tip.visible(); }, std::chrono::milliseconds(900)));
}

TEST_F(Tooltips, AutopopHidesTheTipAndCallbacksGiveTheText) {
    // The text is not stored with the tool. The control asks for it with TTN_GETDISPINFOA, which
    // tool_proc answers from callback_text.
    TOOLINFOA ti = info(5, LPSTR_TEXTCALLBACKA);
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 300);
    log.tooltip = tooltip;
    const Window tip(tooltip);
    screen.mouse().move_to(Window(owner).to_screen(POINT{10, 10}));
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    EXPECT_NE(std::find(log.notifications.begin(), log.notifications.end(), TTN_GETDISPINFOA), log.notifications.end());
    // An empty tip would be narrower, so the width shows that the callback's text was used.
    EXPECT_GT(tip.rect().width(), 60);
    EXPECT_TRUE(screen.wait_until([&] { return !tip.visible(); }));
}

TEST_F(Tooltips, WithoutAlwaysTipOnlyAnActiveWindowShowsTips) {
    // As a control makes its own tip: owned through a child, the child itself the tool.
    const HWND child = CreateWindowExA(0, "MenusToolWindow", "Child", WS_CHILD | WS_VISIBLE, 10, 10, 80, 40, owner,
                                       nullptr, nullptr, nullptr);
    const HWND own_tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, child, nullptr, nullptr,
                                         nullptr);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // With this flag uId is a window handle, and the tool is that whole window, so no rectangle is
    // set.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(child);
    ti.lpszText = const_cast<LPSTR>("Child tip");
    ASSERT_TRUE(SendMessageA(own_tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    // The child has the same window class, so its mouse moves pass through tool_proc and are
    // relayed too.
    log.tooltip = own_tip;
    const Window tip(own_tip);

    SetActiveWindow(owner);
    screen.mouse().move_to(Window(child).centre());
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    // Over the owner but off the child, which ends at 90, 50. The tip has to be gone before the
    // second half can show that it stays away.
    screen.mouse().move_to(Window(owner).to_screen(POINT{250, 150}));
    EXPECT_TRUE(screen.wait_until([&] { return !tip.visible(); }));

    const HWND other = CreateWindowExA(0, "MenusToolWindow", "Other", WS_POPUP | WS_VISIBLE, 600, 400, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    // If the owner were still active, the tip missing below would prove nothing.
    ASSERT_NE(GetActiveWindow(), owner);
    screen.mouse().move_to(Window(child).centre());
    EXPECT_FALSE(screen.wait_until([&] { return tip.visible(); }, std::chrono::milliseconds(900)));
}

TEST_F(Tooltips, MaxWidthWrapsTheTip) {
    ASSERT_TRUE(add(1, "A rather long tip that has to wrap onto several lines"));
    SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, 100);
    log.tooltip = tooltip;
    const Window tip(tooltip);
    screen.mouse().move_to(Window(owner).to_screen(POINT{30, 30}));
    ASSERT_TRUE(screen.wait_until([&] { return tip.visible(); }));
    // The limit applies to the text, and 10 pixels are left for margins and frame.
    EXPECT_LE(tip.rect().width(), 110);
    EXPECT_GT(tip.rect().height(), 40);
}

} // namespace
