// The fifth page's abort at the awkward moments, and the keyboard inside a page.
#include <string>

#include "demo_fixture.h"

namespace demo_test {
namespace {

using std::chrono::milliseconds;

std::string waited(int result) {
    return "Completion Routine=&CExampleDlg5::OnCompleteMyFunctionWait\nReturn Value=" + std::to_string(result) +
           "\nError Code=0\nCompletion Key=777";
}

// The waits dispatch every message, clicks included, so what tells a handler that returned
// from one still waiting is OK: the dialog's loop ends only once the handler has returned.
using EdgeCases = DemoTest;

TEST_F(EdgeCases, AbortBeforeAnyWaitShowsNothingAndReturnsAtOnce) {
    EXPECT_TRUE(run([&] { ASSERT_TRUE(demo.click(4, button2)); }));
    EXPECT_LT(now() - ok_clicked_at, 2000u);
    EXPECT_TRUE(screen.message_boxes().empty());
}

TEST_F(EdgeCases, AbortAfterTheWorkerEndedShowsNothingAndReturnsAtOnce) {
    EXPECT_TRUE(run([&] {
        ASSERT_TRUE(demo.click(4, button1));
        const MessageBoxWindow done = box(waited(100));
        const DWORD worker = done.thread();
        ASSERT_TRUE(done.press(IDOK));
        ASSERT_TRUE(screen.wait_until([&] { return screen.windows_of_thread(worker).empty(); }));
        ASSERT_TRUE(demo.click(4, button2));
    }));
    EXPECT_LT(now() - ok_clicked_at, 2000u);
    EXPECT_TRUE(screen.message_boxes().empty());
}

TEST_F(EdgeCases, AbortWhileTheCompletionBoxIsOpenGivesUpAfterFiveSecondsWithoutABox) {
    DWORD aborted_at = 0;
    EXPECT_TRUE(run([&] {
        ASSERT_TRUE(demo.click(4, button1));
        ASSERT_TRUE(box(waited(100)));
        aborted_at = now();
        ASSERT_TRUE(demo.click(4, button2));
        EXPECT_TRUE(demo.no_box_for(waited(999), milliseconds(static_cast<int>(2000 / time_scale))));
        EXPECT_EQ(screen.message_boxes().size(), 1u);
    }));
    // The wait gives up after 5 s, the loop ends, and the worker, still in its box, gets the
    // shutdown's 5 s of grace before it is stopped and its box goes.
    EXPECT_GE(now() - aborted_at, 9500u);
    EXPECT_LT(now() - aborted_at, 14000u);
    EXPECT_TRUE(screen.message_boxes().empty());
}

TEST_F(EdgeCases, TwoWaitsThenAbortStopOnlyTheSecond) {
    EXPECT_TRUE(run([&] {
        ASSERT_TRUE(demo.click(4, button1));
        ASSERT_TRUE(demo.click(4, button1));
        ASSERT_TRUE(demo.click(4, button2));
        const MessageBoxWindow aborted = box(waited(999));
        const MessageBoxWindow finished = box(waited(100));
        ASSERT_TRUE(aborted && finished);
        EXPECT_NE(aborted.thread(), finished.thread());
        // The later box lies on top.
        EXPECT_TRUE(finished.press(IDOK));
        EXPECT_TRUE(aborted.press(IDOK));
    }));
}

TEST_F(EdgeCases, EscapeAndEnterInsideAPageEndNothing) {
    EXPECT_TRUE(run([&] {
        // A click on "Abort waiting" with no worker does nothing but take the focus.
        ASSERT_TRUE(demo.click(4, button2));
        for (UINT key : {VK_ESCAPE, VK_RETURN}) {
            screen.keyboard().tap(key);
            screen.pump_for(milliseconds(100));
            EXPECT_TRUE(screen.message_boxes().empty()) << key;
            EXPECT_TRUE(demo.main_dialog().visible()) << key;
            EXPECT_TRUE(demo.page(4).visible()) << key;
        }
    }));
}

TEST_F(EdgeCases, HandlersRunInsideTheCallersWait) {
    EXPECT_TRUE(run([&] {
        ASSERT_TRUE(demo.click(3, button1));
        const MessageBoxWindow ready = box("Ready to sleep!");
        // While the main thread waits for its worker, another page's button works.
        ASSERT_TRUE(demo.click(0, button1));
        EXPECT_TRUE(box("Hello!").press(IDOK));
        const MessageBoxWindow timeout = box("WAIT_TIMEOUT");
        EXPECT_EQ(timeout.thread(), main_thread);
        EXPECT_TRUE(timeout.press(IDOK));
        EXPECT_TRUE(ready.press(IDOK));
        EXPECT_TRUE(box("::Sleep( 10000 ) is completed.").press(IDOK));
    }));
}

} // namespace
} // namespace demo_test
