// MessageBoxA on the screen: its buttons and answers, its size, its keys, its modality.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>

#include "user/dialog/dialog_font.h"

using platform::testing::BackgroundCall;
using platform::testing::MessageBoxWindow;
using platform::testing::Rect;
using platform::testing::Screen;
using platform::testing::Window;

namespace {

// Plays a person in front of real MessageBoxA calls and checks the answers, the layout and the
// effect on owner windows. Most tests go through the fixture's show, which makes the modal call
// while a script finds the box by its caption, looks at it and presses a button or key. The script
// has to end the box, since the call returns only then. What the owner window goes through reaches
// the tests by way of two file-wide atomics, which keep their values between tests and so are
// reset before they are relied on.
std::atomic<int> owner_clicks{0};
constexpr char disabling_caption[] = "Disabled first";
// Whether the box captioned disabling_caption existed when the owner was last disabled.
std::atomic<int> box_when_disabled{-1};

// An owner of the tests' own: a top-level window with one push button that counts its clicks.
LRESULT CALLBACK owner_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && LOWORD(wparam) == 1) ++owner_clicks;
    // WM_ENABLE is sent while the window is being disabled, so the lookup is a snapshot of that
    // moment: 1 if the box was already there, 0 if not. Without any disabling the value stays as
    // the test left it.
    if (message == WM_ENABLE && !wparam) box_when_disabled = FindWindowA("#32770", disabling_caption) != nullptr;
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND make_owner() {
    // The static initialiser runs once per process; registering the same class name a second time
    // would fail.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = owner_procedure;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = "BoxOwner";
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    const HWND owner = CreateWindowExA(0, "BoxOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 500, 400,
                                       nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control id. This 1 is what owner_procedure
    // counts and what GetDlgItem asks for.
    CreateWindowExA(0, "Button", "Count", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, owner,
                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
    return owner;
}

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { owner_clicks = 0; }

    // Shows the box on this thread while `script` plays the person; returns the answer.
    int show(HWND owner, const char* text, const char* caption, UINT type,
             const std::function<void(MessageBoxWindow)>& script) {
        // No button has the id -1 and a failed call gives 0, so a call that never finished cannot
        // pass for an answer.
        int answer = -1;
        EXPECT_TRUE(screen.run_modal([&] { answer = MessageBoxA(owner, text, caption, type); },
                                     [&] {
                                         // A null caption becomes no caption filter at all,
                                         // because the box then shows a default title that the
                                         // caller did not supply.
                                         const MessageBoxWindow box = screen.wait_for_message_box(
                                             caption ? std::optional<std::string>(caption) : std::nullopt);
                                         // ASSERT_TRUE leaves only this lambda, so a missing box
                                         // skips the script but not the rest of show.
                                         ASSERT_TRUE(box) << "no box captioned " << (caption ? caption : "");
                                         script(box);
                                     }));
        return answer;
    }

    Screen screen;
};

} // namespace

TEST_F(MessageBoxes, EachTypeShowsItsButtonsAndAnswersTheOnePressed) {
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
        int press;
    };
    // Several rows press a button other than the first: IDNO for Yes/No/Cancel, for example,
    // cannot come from a default of Yes.
    const Case cases[] = {
        {MB_OK, {"OK"}, IDOK},
        {MB_OKCANCEL, {"OK", "Cancel"}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, IDRETRY},
        {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, IDNO},
        {MB_YESNO, {"&Yes", "&No"}, IDYES},
        {MB_RETRYCANCEL, {"&Retry", "Cancel"}, IDRETRY},
        {MB_CANCELTRYCONTINUE, {"Cancel", "&Try Again", "&Continue"}, IDCONTINUE},
    };
    for (const Case& c : cases) {
        const int answer = show(nullptr, "Text", "Buttons", c.type, [&](MessageBoxWindow box) {
            EXPECT_EQ(box.buttons(), c.buttons) << "type " << c.type;
            EXPECT_EQ(box.message(), "Text");
            EXPECT_TRUE(box.press(c.press));
        });
        EXPECT_EQ(answer, c.press) << "type " << c.type;
    }
}

TEST_F(MessageBoxes, KeysAnswerAsTheirButtons) {
    struct Case {
        UINT type;
        std::vector<UINT> keys;
        int answer;
    };
    // The style picks the button Return answers for: MB_DEFBUTTON2 on Yes/No gives IDNO. Tab then
    // Return gives the same, by moving the focus from Yes to No. With OK alone, Escape answers
    // IDOK.
    const Case cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {VK_RETURN}, IDCANCEL},
        {MB_YESNO, {'N'}, IDNO},
        {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
        // Yes/No cannot be escaped: Escape does nothing, the next key answers.
        {MB_YESNO, {VK_ESCAPE, 'Y'}, IDYES},
    };
    for (const Case& c : cases) {
        const int answer = show(nullptr, "Keys", "Keys", c.type, [&](MessageBoxWindow box) {
            for (UINT key : c.keys) {
                // Checked before each key, so in the Escape, Y row the second pass proves that
                // Escape left the box open.
                EXPECT_TRUE(box.exists());
                screen.keyboard().tap(key);
            }
        });
        EXPECT_EQ(answer, c.answer) << "type " << c.type;
    }
}

TEST_F(MessageBoxes, SizedToTheirTextWithinFiveEighthsOfTheScreen) {
    namespace dlg = platform::user::dialog;
    const std::string long_text(400, 'w');
    std::string words;
    // Sixty times five characters make 300, with spaces where the lines can break.
    for (int i = 0; i < 60; ++i) words += "word ";
    struct Sizes {
        Rect box, text, icon;
    };
    // The rectangles are copied out while the box is up, as its windows are gone once show
    // returns. A box without an icon leaves an empty icon rectangle.
    const auto measure = [&](const std::string& text, UINT type) {
        Sizes sizes;
        show(nullptr, text.c_str(), "Size", type, [&](MessageBoxWindow box) {
            sizes.box = box.rect();
            sizes.text = box.item(0xFFFF).rect();
            sizes.icon = box.item(20).rect();
            box.press(IDOK);
        });
        return sizes;
    };
    const Sizes short_box = measure("Hi", MB_OK);
    const Sizes wide_box = measure(words, MB_OK);
    const Sizes icon_box = measure("Hi", MB_OK | MB_ICONEXCLAMATION);
    // Multiplied before dividing, as 5 / 8 alone is 0 in integers; a screen 1024 wide gives 640.
    const LONG five_eighths = screen.size().cx * 5 / 8;

    EXPECT_GT(wide_box.box.width(), short_box.box.width());
    EXPECT_LE(wide_box.box.width(), five_eighths);
    EXPECT_GT(wide_box.text.height(), 13);  // wrapped onto several lines
    EXPECT_GE(short_box.text.width(), 1);
    EXPECT_TRUE(short_box.icon.empty());
    EXPECT_EQ(icon_box.icon.width(), 32);
    EXPECT_EQ(icon_box.icon.height(), 32);
    EXPECT_LT(icon_box.icon.right, icon_box.text.left);

    // The text's rectangle is what the dialog font needs for it.
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, dlg::message_font().font);
    // 1000 is only the width to wrap at. DT_CALCRECT draws nothing and shrinks the rectangle to
    // the text, and with left and top at 0 its right and bottom are the width and height.
    RECT need{0, 0, 1000, 0};
    DrawTextA(dc, "Hi", -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(dc);
    EXPECT_EQ(short_box.text.width(), need.right);
    EXPECT_EQ(short_box.text.height(), need.bottom);
}

TEST_F(MessageBoxes, CentredOverItsOwnersTopLevelWindow) {
    const HWND owner = make_owner();
    const HWND child = GetDlgItem(owner, 1);
    RECT owner_rect;
    GetWindowRect(owner, &owner_rect);
    // The button is passed as owner, yet the box must belong to the top-level window above it.
    show(child, "Owned", "Owned", MB_OK, [&](MessageBoxWindow box) {
        EXPECT_EQ(box.owner().handle(), owner);
        const POINT centre = box.rect().centre();
        // One pixel of slack covers the rounding when odd sizes are halved.
        EXPECT_LE(std::abs(centre.x - (owner_rect.left + owner_rect.right) / 2), 1);
        EXPECT_LE(std::abs(centre.y - (owner_rect.top + owner_rect.bottom) / 2), 1);
        EXPECT_FALSE(IsWindowEnabled(owner));
        box.press(IDOK);
    });
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// As for a modal dialog: once the box can be found, nothing can reach its owner any more.
TEST_F(MessageBoxes, OwnerIsDisabledBeforeTheBoxExists) {
    const HWND owner = make_owner();
    box_when_disabled = -1;
    show(owner, "Owned", disabling_caption, MB_OK, [&](MessageBoxWindow box) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        box.press(IDOK);
    });
    // 0 means disabled with no box yet, 1 would mean the box came first, and -1 that the owner was
    // never disabled.
    EXPECT_EQ(box_when_disabled.load(), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(MessageBoxes, CtrlCCopiesTheBox) {
    const int answer = show(nullptr, "Line one\nLine two", "Copy me", MB_YESNO | MB_ICONQUESTION, [&](MessageBoxWindow box) {
        screen.keyboard().chord({VK_CONTROL, 'C'});
        EXPECT_TRUE(screen.wait_until([&] { return !screen.clipboard_text().empty(); }));
        EXPECT_TRUE(box.exists());
        box.press(IDNO);
    });
    EXPECT_EQ(answer, IDNO);
    // The copy turns each line feed into a carriage return and line feed, drops the ampersands
    // from the button captions and puts three spaces after each.
    EXPECT_EQ(screen.clipboard_text(),
              "---------------------------\r\nCopy me\r\n---------------------------\r\n"
              "Line one\r\nLine two\r\n---------------------------\r\nYes   No   \r\n"
              "---------------------------\r\n");
}

// A worker's box owned by a window of this thread leaves that window working: it stays
// enabled and takes clicks while the box is up.
TEST_F(MessageBoxes, WorkerBoxLeavesTheOwnersThreadAtWork) {
    const HWND owner = make_owner();
    int answer = 0;
    DWORD box_thread = 0;
    // The lambda writes to this function's locals by reference, so they are read only after
    // worker.wait().
    BackgroundCall worker = screen.run_on_thread([&] {
        box_thread = GetCurrentThreadId();
        answer = MessageBoxA(owner, "From a worker", "Thread ID", MB_OK);
    });
    const MessageBoxWindow box = screen.wait_for_message_box("Thread ID");
    ASSERT_TRUE(box);
    EXPECT_EQ(box.thread(), worker.thread_id());
    EXPECT_EQ(box.owner().handle(), owner);
    EXPECT_TRUE(IsWindowEnabled(owner));

    const Window count = Window(owner).item(1);
    screen.mouse().click_at(count.centre());
    // The owner belongs to this thread, so the click is counted only when its messages are
    // dispatched here; hence the polling.
    EXPECT_TRUE(screen.wait_until([] { return owner_clicks.load() == 1; }));
    EXPECT_TRUE(box.exists());

    box.press(IDOK);
    EXPECT_TRUE(worker.wait());
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(box_thread, worker.thread_id());
}

TEST_F(MessageBoxes, BadArgumentsFailAtOnce) {
    const HWND gone = make_owner();
    DestroyWindow(gone);
    // Cleared so that the code read next comes from the call under test.
    SetLastError(0);
    EXPECT_EQ(MessageBoxA(gone, "x", "x", MB_OK), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // 7 is one past MB_CANCELTRYCONTINUE, the highest button type.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "x", 7), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE));
    EXPECT_TRUE(screen.message_boxes().empty());
}

TEST_F(MessageBoxes, DefaultsForMissingText) {
    show(nullptr, nullptr, nullptr, MB_OK, [&](MessageBoxWindow box) {
        EXPECT_EQ(box.caption(), "Error");
        EXPECT_EQ(box.message(), "");
        box.press(IDOK);
    });
}

// After a modal main dialog the thread's queue holds WM_QUIT: a box then closes at once, and
// the quit stays for the loop outside.
TEST_F(MessageBoxes, PendingQuitClosesTheBoxAtOnce) {
    // No script is needed here, as the boxes must return by themselves. The second call also shows
    // that the first did not use up the quit.
    PostQuitMessage(3);
    EXPECT_EQ(MessageBoxA(nullptr, "Bye", "Bye", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "Bye", "Bye", MB_OKCANCEL), IDCANCEL);
    MSG msg;
    // Removing WM_QUIT also keeps it from closing the boxes of later tests on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}
