// What a thread's queue hands out, and in which order: posted messages first in first out,
// then input, then WM_QUIT, then the generated WM_TIMER; filters; the quit flag.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <platform/win32.h>
#include <platform/win32/window.h>

#include "fresh_thread.h"
#include "user/queue/thread_queues.h"

namespace {

// Removes messages until a peek finds none and returns their numbers in the order they came out.
// With the defaults, a null window and the range 0..0, nothing is filtered. PeekMessageA hands out
// WM_QUIT like other messages, so the loop runs on past it, where a GetMessageA loop would stop.
std::vector<UINT> drain(HWND window = nullptr, UINT first = 0, UINT last = 0) {
    std::vector<UINT> seen;
    MSG msg;
    while (PeekMessageA(&msg, window, first, last, PM_REMOVE)) seen.push_back(msg.message);
    return seen;
}

// Puts input straight into the calling thread's queue, so it must run on the thread under test.
// Only the message number is set; the window and both parameters stay zero.
void post_input(UINT message) {
    MSG input{};
    input.message = message;
    platform::user::current_queue().post_input(input);
}

// The sources are filled in roughly the reverse of the expected order, so a queue that merely kept
// arrival order would fail.
TEST(QueueOrder, PostedThenInputThenQuitThenTimer) {
    on_fresh_thread([] {
        SetTimer(nullptr, 0, 10, nullptr);
        // Waits well past the 10 ms period, so the timer is already due while the other messages
        // are added and WM_TIMER comes last by rank, not by lateness.
        Sleep(30);
        PostQuitMessage(4);
        post_input(WM_KEYDOWN);
        PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 0, 0);
        PostThreadMessageA(GetCurrentThreadId(), WM_USER + 2, 0, 0);
        EXPECT_EQ(drain(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_KEYDOWN, WM_QUIT,
                                              WM_TIMER}));
    });
}

TEST(QueueOrder, PostedMessagesKeepTheirParameters) {
    on_fresh_thread([] {
        const DWORD self = GetCurrentThreadId();
        // Each message carries its own pair, for example 5 and -5, so a swap, a loss or a dropped
        // sign shows at the exact index.
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(PostThreadMessageA(self, WM_APP, static_cast<WPARAM>(i), -i));
        MSG msg;
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
            EXPECT_EQ(msg.hwnd, nullptr);
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(i));
            EXPECT_EQ(msg.lParam, -i);
        }
        // A hundred posts must give exactly a hundred messages.
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

// Five inputs come out as three messages: the first two moves join, the click stands alone, and
// the last two moves join into a second one.
TEST(QueueOrder, MouseMovesMergeButClicksDoNot) {
    on_fresh_thread([] {
        post_input(WM_MOUSEMOVE);
        post_input(WM_MOUSEMOVE);
        // The click ends the run of moves. Folding a later move into one before the click would
        // lose the order of movement and click.
        post_input(WM_LBUTTONDOWN);
        post_input(WM_MOUSEMOVE);
        post_input(WM_MOUSEMOVE);
        EXPECT_EQ(drain(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE}));
    });
}

// The range goes to the peek unchanged. The expected messages must be listed in posting order,
// because they are compared as a sequence and also used to work out what stays behind.
struct FilterCase {
    UINT first;
    UINT last;
    std::vector<UINT> taken;
    const char* what;
};

class QueueFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(QueueFilter, TakesOnlyTheRangeAndLeavesTheRestInOrder) {
    const FilterCase c = GetParam();
    on_fresh_thread([&] {
        const DWORD self = GetCurrentThreadId();
        // WM_APP stands between the WM_USER numbers on purpose: the range WM_USER + 5 to WM_USER +
        // 6 has to step over it, taking the second and fourth message and leaving the first and
        // third.
        for (UINT m : {WM_USER, WM_USER + 5, WM_APP, WM_USER + 6}) PostThreadMessageA(self, m, 0, 0);
        EXPECT_EQ(drain(nullptr, c.first, c.last), c.taken) << c.what;
        // The rest is built from the same posting order, minus what was taken. For WM_APP..WM_APP
        // that leaves WM_USER, WM_USER + 5, WM_USER + 6, and an unfiltered drain must return just
        // these.
        std::vector<UINT> rest;
        for (UINT m : {WM_USER, WM_USER + 5, WM_APP, WM_USER + 6})
            if (std::find(c.taken.begin(), c.taken.end(), m) == c.taken.end()) rest.push_back(m);
        EXPECT_EQ(drain(), rest) << c.what;
    });
}

// WM_APP is greater than WM_USER, so the last case has its bounds reversed and must leave all four
// messages queued. Only 0..0 means no filter.
INSTANTIATE_TEST_SUITE_P(
    Ranges, QueueFilter,
    ::testing::Values(
        FilterCase{0, 0, {WM_USER, WM_USER + 5, WM_APP, WM_USER + 6}, "0..0 takes all"},
        FilterCase{WM_USER + 5, WM_USER + 6, {WM_USER + 5, WM_USER + 6}, "inclusive range"},
        FilterCase{WM_APP, WM_APP, {WM_APP}, "single number"},
        FilterCase{WM_APP, WM_USER, {}, "inverted range takes nothing"}));

// Both numbers lie outside WM_APP..WM_APP + 1, yet the first drain returns WM_QUIT. WM_USER stays
// behind until the second drain drops the range.
TEST(QueueFilter, ThreadMessagesOnlyAndQuitIgnoresTheRange) {
    on_fresh_thread([] {
        // A window handle of -1 asks for messages that name no window, while a null handle would
        // accept window messages too.
        const HWND thread_only = reinterpret_cast<HWND>(-1);
        PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0);
        PostQuitMessage(0);
        EXPECT_EQ(drain(thread_only, WM_APP, WM_APP + 1), (std::vector<UINT>{WM_QUIT}));
        EXPECT_EQ(drain(thread_only), (std::vector<UINT>{WM_USER}));
    });
}

TEST(QuitFlag, RepeatedCallsMergeIntoOneQuitWithTheLastCode) {
    on_fresh_thread([] {
        PostQuitMessage(3);
        PostQuitMessage(5);
        MSG msg;
        // A peek without removing leaves the flag set.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
        // Unlike the two peeks before it, GetMessageA takes the quit away. It returns FALSE for
        // WM_QUIT, and the code is that of the second call, 5 and not 3.
        EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
        EXPECT_EQ(msg.wParam, 5u);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

TEST(QuitFlag, PeekRemoveClearsIt) {
    on_fresh_thread([] {
        PostQuitMessage(1);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    });
}

// No quit flag is set here: WM_QUIT travels as an ordinary thread message, and GetMessageA still
// returns FALSE on its number and passes on the 9.
TEST(QuitFlag, PostedQuitMessageEndsGetMessageToo) {
    on_fresh_thread([] {
        PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 9, 0);
        MSG msg;
        EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
        EXPECT_EQ(msg.wParam, 9u);
    });
}

TEST(ThreadTimers, OneMessageStandsForEveryMissedPeriod) {
    on_fresh_thread([] {
        // Without a window the requested id 0 is not used; the system picks one. The returned id
        // is what WM_TIMER carries in wParam and what KillTimer needs.
        const UINT_PTR id = SetTimer(nullptr, 0, 10, nullptr);
        ASSERT_NE(id, 0u);
        // About six periods of 10 ms go by unread, yet only one message may be waiting.
        Sleep(60);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(msg.wParam, id);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        // GetMessage waits for the next period.
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        EXPECT_TRUE(KillTimer(nullptr, id));
        // Long enough for three more periods, so a timer that outlived KillTimer would show up.
        // The second KillTimer finds nothing and returns FALSE.
        Sleep(30);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_FALSE(KillTimer(nullptr, id));
    });
}

// Shared by both procedures, which add 1 and 100, so a wrong call can be told from a repeated one:
// 101 against 2.
int ticks = 0;
void CALLBACK record_tick(HWND, UINT, UINT_PTR, DWORD) { ++ticks; }
void CALLBACK stranger_tick(HWND, UINT, UINT_PTR, DWORD) { ticks += 100; }

TEST(ThreadTimers, DispatchCallsTheProcedureOnlyForARealTimer) {
    on_fresh_thread([] {
        ticks = 0;
        const UINT_PTR id = SetTimer(nullptr, 0, 10, &record_tick);
        MSG msg;
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        ASSERT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(reinterpret_cast<TIMERPROC>(msg.lParam), &record_tick);
        DispatchMessageA(&msg);
        EXPECT_EQ(ticks, 1);
        // A forged WM_TIMER naming a procedure no timer has is not a call.
        MSG forged = msg;
        // Only the procedure differs from the genuine message; the timer id in wParam still names
        // a live timer.
        forged.lParam = reinterpret_cast<LPARAM>(&stranger_tick);
        DispatchMessageA(&forged);
        KillTimer(nullptr, id);
        // The genuine message again, but its timer is gone, so the count must stay at 1.
        DispatchMessageA(&msg);
        EXPECT_EQ(ticks, 1);
    });
}

// TranslateMessage returns TRUE for the key messages here even when they make no character, and
// FALSE for WM_USER. The characters arrive as separate WM_CHAR messages in the queue, with the
// lParam of the key press.
TEST(TranslateMessage, KeyDownPostsTheCharacterOfTheKey) {
    on_fresh_thread([] {
        MSG key{};
        key.message = WM_KEYDOWN;
        key.wParam = 'A';
        key.lParam = 0x1E0001;
        EXPECT_TRUE(TranslateMessage(&key));
        key.wParam = '2';
        EXPECT_TRUE(TranslateMessage(&key));
        key.wParam = VK_LEFT; // makes no character
        EXPECT_TRUE(TranslateMessage(&key));
        key.message = WM_KEYUP;
        EXPECT_TRUE(TranslateMessage(&key));
        key.message = WM_USER;
        EXPECT_FALSE(TranslateMessage(&key));
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
        // The key code 'A' names the key, not the letter; no Shift press was reported, so the
        // character is lower case.
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>('a'));
        EXPECT_EQ(msg.lParam, 0x1E0001);
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>('2'));
        // Only two characters were posted: the arrow key, the key release and WM_USER added none.
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

TEST(QueueCalls, BadArgumentsFailCleanly) {
    on_fresh_thread([] {
        MSG msg;
        const HWND made_up = reinterpret_cast<HWND>(0x12345673);
        SetLastError(0);
        // GetMessageA reports failure as -1, which is not FALSE, so a loop that tests only for
        // non-zero would keep running on errors.
        EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
        EXPECT_EQ(GetMessageA(&msg, made_up, 0, 0), -1);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(PeekMessageA(&msg, made_up, 0, 0, PM_REMOVE));
        EXPECT_FALSE(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(DispatchMessageA(nullptr), 0);
        msg = MSG{};
        msg.message = WM_USER;
        EXPECT_EQ(DispatchMessageA(&msg), 0); // no window: nothing to call
        msg.hwnd = made_up;
        EXPECT_EQ(DispatchMessageA(&msg), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(IsWindowUnicode(made_up));
        EXPECT_FALSE(PostMessageA(made_up, WM_USER, 0, 0));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    });
}

} // namespace
