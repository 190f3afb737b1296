// Message boxes as a person meets them: found by caption, read, answered with the mouse, on
// the test thread or on a worker's.
#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::MessageBoxWindow;
using platform::testing::Screen;

TEST(MessageBoxes, AModalBoxOnTheTestThreadIsReadAndAnswered) {
    Screen screen;
    Probe owner({100, 80, 400, 300});
    int answer = 0;
    // MessageBoxA does not return until the box is answered, so run_modal takes the blocking call
    // and, as a second callable, what has to happen while the box is open.
    EXPECT_TRUE(screen.run_modal(
        [&] { answer = MessageBoxA(owner.handle(), "Save changes?", "Editor", MB_YESNOCANCEL); },
        [&] {
            const MessageBoxWindow box = screen.wait_for_message_box("Editor");
            // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on to
            // the checks after run_modal.
            ASSERT_TRUE(box);
            EXPECT_EQ(box.message(), "Save changes?");
            // Button texts keep the ampersand that marks their access key.
            EXPECT_EQ(box.buttons(), (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
            EXPECT_EQ(box.owner(), owner.window());
            EXPECT_EQ(screen.message_boxes(), std::vector{box});
            // A Yes/No/Cancel box has no OK button, so the press must fail and leave the box open
            // for the real answer.
            EXPECT_FALSE(box.press(IDOK));
            EXPECT_TRUE(box.exists());
            EXPECT_TRUE(box.press(IDNO));
        }));
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(screen.message_boxes().empty());
}

TEST(MessageBoxes, AClickThatOpensABoxIsTheModalCall) {
    Screen screen;
    Probe window({100, 80, 400, 300});
    int answer = 0;
    window.on_message([&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The box opens inside the handling of the button's release, so the click cannot return
        // before the box is answered. That is why click_at is passed below as the modal call.
        if (message == WM_LBUTTONUP) answer = MessageBoxA(window.handle(), "Clicked", "Click", MB_OKCANCEL);
        return std::nullopt;
    });
    EXPECT_TRUE(screen.run_modal([&] { screen.mouse().click_at(window.window().client_area().centre()); },
                                 [&] { EXPECT_TRUE(screen.wait_for_message_box("Click").press(IDCANCEL)); }));
    EXPECT_EQ(answer, IDCANCEL);
}

TEST(MessageBoxes, AWorkersBoxIsAnsweredFromTheTestThread) {
    Screen screen;
    int answer = 0;
    auto worker = screen.run_on_thread([&] { answer = MessageBoxA(nullptr, "Hi", "Worker", MB_OK); });
    const MessageBoxWindow box = screen.wait_for_message_box("Worker");
    ASSERT_TRUE(box);
    EXPECT_EQ(box.thread(), worker.thread_id());
    EXPECT_EQ(box.buttons(), std::vector<std::string>{"OK"});
    EXPECT_TRUE(box.press(IDOK));
    // The worker writes answer after its box closes, so the thread must have ended before answer
    // is read.
    EXPECT_TRUE(worker.wait());
    EXPECT_EQ(answer, IDOK);
}

// A Yes/No box cannot be dismissed by closing it, so a timed-out wait has to end it with one of
// its buttons, here Yes. The wait still returns false to report the timeout, but the worker must
// be done by then, as answer is read at once.
TEST(MessageBoxes, ABoxNobodyAnswersIsEndedEvenWithoutACancel) {
    Screen screen;
    int answer = 0;
    auto worker = screen.run_on_thread([&] { answer = MessageBoxA(nullptr, "Sure?", "Stuck", MB_YESNO); });
    ASSERT_TRUE(screen.wait_for_message_box("Stuck"));
    EXPECT_FALSE(worker.wait(std::chrono::milliseconds(100)));
    EXPECT_EQ(answer, IDYES);
}

// The window shares the dialog class of real message boxes and has an OK button, and both texts
// carry the same id; the second text is what must rule it out.
TEST(MessageBoxes, ADialogWithMoreThanOneTextIsNoBox) {
    Screen screen;
    const HWND about = CreateWindowExA(0, "#32770", "About", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50,
                                       300, 120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(about);
    for (const char* line : {"tandro_demo Version 1.0", "Second line"})
        ASSERT_TRUE(CreateWindowExA(0, "Static", line, WS_CHILD | WS_VISIBLE, 10, 10, 200, 16, about,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xFFFF)), nullptr,
                                    nullptr));
    ASSERT_TRUE(CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 220, 10, 60, 20, about,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr));
    EXPECT_TRUE(screen.message_boxes().empty());
    // The wait is expected to run out, so the timeout is short.
    EXPECT_FALSE(screen.wait_for_message_box("About", std::chrono::milliseconds(50)));
}

} // namespace
