// Waiting on a queue: MsgWaitForMultipleObjects wakes only for input that is new since the
// thread last looked; GetQueueStatus reports and clears; WaitMessage; posting across threads.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <platform/win32.h>

#include "fresh_thread.h"

namespace {

// Pins down when a thread's message queue ends a wait: which wake masks count, what makes a
// message old news, how handles rank against input, and how posts from other threads arrive. Tests
// run their waits on a fresh thread, so that messages left by another test cannot disturb them. A
// zero timeout turns a wait into a poll, while the 10000 ms ones are upper bounds that turn a lost
// wake-up into a failure instead of a hang.
constexpr DWORD input = WAIT_OBJECT_0; // MsgWait with no handles: index 0 is input

void post_self(UINT message) { PostThreadMessageA(GetCurrentThreadId(), message, 0, 0); }

// `expected` is the result of a poll with `mask` while one posted message is queued: `input` if
// the mask covers it, WAIT_TIMEOUT if not.
struct MaskCase {
    DWORD mask;
    DWORD expected;
    const char* what;
};

class MsgWaitMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MsgWaitMask, PostedMessageWakesOnlyMasksThatCoverIt) {
    const MaskCase c = GetParam();
    on_fresh_thread([&] {
        post_self(WM_USER);
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, c.mask), c.expected) << c.what;
    });
}

// QS_POSTMESSAGE is 0x08, a bit that both 0xFF and 0x4FF contain. The last mask is built from
// groups that leave it out.
INSTANTIATE_TEST_SUITE_P(
    Masks, MsgWaitMask,
    ::testing::Values(MaskCase{0xFF, input, "QS_ALLINPUT of old headers"},
                      MaskCase{0x4FF, input, "QS_ALLINPUT with QS_RAWINPUT"},
                      MaskCase{QS_POSTMESSAGE, input, "QS_POSTMESSAGE"},
                      MaskCase{QS_INPUT | QS_TIMER | QS_PAINT, WAIT_TIMEOUT, "no post bit"}));

TEST(MsgWait, MessageSeenByPeekNoRemoveDoesNotWakeALaterWait) {
    on_fresh_thread([] {
        post_self(WM_USER);
        MSG msg;
        // Looking is enough to make the message old: PM_NOREMOVE leaves it queued but clears its
        // newness, which is what the plain wait goes by.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);
        // It is still there, and MWMO_INPUTAVAILABLE reports it.
        EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE),
                  input);
        // A new arrival wakes again.
        post_self(WM_USER + 1);
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), input);
    });
}

TEST(MsgWait, WakesForAPostFromAnotherThread) {
    on_fresh_thread([] {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the queue exists from here on
        const DWORD self = GetCurrentThreadId();
        std::thread poster([self] {
            Sleep(20);
            EXPECT_TRUE(PostThreadMessageA(self, WM_APP, 7, 0));
        });
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), input);
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        // The wParam shows that the message which ended the wait is the poster's own.
        EXPECT_EQ(msg.wParam, 7u);
        poster.join();
    });
}

// A post or a set from another thread wakes a wait on {event, input} whenever it comes: before
// the wait, while it checks, while it spins, or once it sleeps. Nothing is lost or misreported.
TEST(MsgWait, EveryPostOrSetFromAnotherThreadEndsTheWaitWhateverItsMoment) {
    on_fresh_thread([] {
        MSG msg;
        // Gives this thread its queue before the other thread starts, since a post to a thread
        // without one fails.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        const DWORD self = GetCurrentThreadId();
        // Auto-reset: the wait that the event satisfies also resets it, so the next round starts
        // with it unset.
        HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        // Hands the turn to the other thread, which acts in round r only once this one has stored
        // r. So no more than one post or set is under way while the rounds succeed.
        std::atomic<int> round{0};
        // A multiple of both 7 delays and 2 kinds of news: each pairing of delay and kind comes up
        // 1400 / 14 = 100 times.
        constexpr int rounds = 1400;
        // Delays from none to past the spin, so the news meets every part of the wait.
        constexpr int delays_us[] = {0, 1, 3, 10, 30, 100, 300};
        std::thread other([&] {
            for (int r = 1; r <= rounds; ++r) {
                while (round.load() < r) std::this_thread::yield();
                // Round 3 waits 10 microseconds and posts, round 4 waits 30 and sets the event,
                // and round 7 starts again at no delay.
                std::this_thread::sleep_for(std::chrono::microseconds(delays_us[r % 7]));
                if (r % 2)
                    PostThreadMessageA(self, WM_APP, static_cast<WPARAM>(r), 0);
                else
                    SetEvent(event);
            }
        });
        for (int r = 1; r <= rounds; ++r) {
            round.store(r);
            const DWORD result = MsgWaitForMultipleObjects(1, &event, FALSE, 10000, QS_ALLINPUT);
            const bool posted = r % 2 != 0;
            // With one handle, index 0 is the event and index 1 is input. The peek runs only if
            // the wait reported input. It removes the message, so that the next round starts with
            // an empty queue, and its wParam must be this round's number.
            const bool right = posted ? result == WAIT_OBJECT_0 + 1 &&
                                            PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) &&
                                            msg.wParam == static_cast<WPARAM>(r)
                                      : result == WAIT_OBJECT_0;
            if (!right) {
                ADD_FAILURE() << "round " << r << ": " << (posted ? "a post" : "a set")
                              << ", the wait returned " << result;
                break;
            }
        }
        // Lets the other thread run out of rounds even after a failure.
        round.store(rounds);
        other.join();
        // Closed only after the join, because the other thread may set the event until its last
        // round.
        CloseHandle(event);
    });
}

TEST(MsgWait, ObjectRanksBeforeInputAndInputIsIndexN) {
    on_fresh_thread([] {
        // Manual-reset, so an event once set stays set through all the waits that follow.
        HANDLE events[2] = {CreateEventA(nullptr, TRUE, FALSE, nullptr),
                            CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        post_self(WM_USER);
        EXPECT_EQ(MsgWaitForMultipleObjects(2, events, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 2);
        SetEvent(events[1]);
        // Input is still there, but the signalled object at index 1 is reported ahead of it.
        EXPECT_EQ(MsgWaitForMultipleObjects(2, events, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
        // Wait-all wants every object and input at the same time.
        EXPECT_EQ(MsgWaitForMultipleObjects(2, events, TRUE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
        SetEvent(events[0]);
        // Both events are set and the message has not been removed, so every condition of the
        // wait-all holds.
        EXPECT_EQ(MsgWaitForMultipleObjects(2, events, TRUE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
        CloseHandle(events[0]);
        CloseHandle(events[1]);
    });
}

TEST(MsgWait, TimerComingDueIsInput) {
    on_fresh_thread([] {
        // With no window given, the timer belongs to the thread and its WM_TIMER is retrieved from
        // the thread's queue.
        SetTimer(nullptr, 0, 30, nullptr);
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_TIMER), input);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    });
}

TEST(MsgWait, BadArgumentsFail) {
    on_fresh_thread([] {
        HANDLE bad[1] = {nullptr};
        SetLastError(0);
        EXPECT_EQ(MsgWaitForMultipleObjects(1, bad, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        bad[0] = reinterpret_cast<HANDLE>(0x5551);
        EXPECT_EQ(MsgWaitForMultipleObjects(1, bad, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        // Input takes one of the 64 places of a wait (MAXIMUM_WAIT_OBJECTS), which leaves 63 for
        // handles. These are all null as well, so the expected error shows that the count is
        // judged before the handles.
        HANDLE many[64] = {};
        EXPECT_EQ(MsgWaitForMultipleObjects(64, many, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    });
}

TEST(QueueStatus, ReportsWhatIsQueuedAndWhatIsNewThenForgetsTheNews) {
    on_fresh_thread([] {
        EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
        post_self(WM_USER);
        const DWORD first = GetQueueStatus(QS_ALLINPUT);
        // The high word tells what is in the queue now, the low word what has arrived since the
        // last look. The second call therefore keeps the high word and loses the low one.
        EXPECT_EQ(HIWORD(first), QS_POSTMESSAGE);
        EXPECT_EQ(LOWORD(first), QS_POSTMESSAGE);
        const DWORD second = GetQueueStatus(QS_ALLINPUT);
        EXPECT_EQ(HIWORD(second), QS_POSTMESSAGE);
        EXPECT_EQ(LOWORD(second), 0u);
        // Looking with GetQueueStatus counts: the message no longer wakes MsgWait.
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
    });
}

TEST(WaitMessage, ReturnsAtOnceForUnseenInputAndWaitsForNewInputOtherwise) {
    on_fresh_thread([] {
        post_self(WM_USER);
        EXPECT_TRUE(WaitMessage()); // unseen: no wait
        const DWORD self = GetCurrentThreadId();
        std::atomic<bool> posted{false};
        std::thread poster([&] {
            Sleep(30);
            // Set before the post, so that finding it true after the second WaitMessage proves
            // that the wait did not return early.
            posted = true;
            PostThreadMessageA(self, WM_APP, 0, 0);
        });
        EXPECT_TRUE(WaitMessage()); // the first message was seen by the last call
        EXPECT_TRUE(posted);
        poster.join();
    });
}

TEST(PostThreadMessage, FailsUntilTheThreadHasAQueueAndAfterItEnds) {
    std::atomic<DWORD> id{0};
    HANDLE has_queue = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE may_end = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE may_make_queue = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread target([&] {
        // The id is published before the thread calls any message function, so the first post
        // below meets a thread that has no queue yet. The events then lead both sides through the
        // steps: make the queue, post, end.
        id = GetCurrentThreadId();
        WaitForSingleObject(may_make_queue, 10000);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(has_queue);
        ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
        // Keeps the thread alive until the main thread has its post's result.
        WaitForSingleObject(may_end, 10000);
    });
    while (!id) Sleep(1);
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageA(id, WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    SetEvent(may_make_queue);
    WaitForSingleObject(has_queue, 10000);
    EXPECT_TRUE(PostThreadMessageA(id, WM_APP, 0, 0));
    SetEvent(may_end);
    target.join();
    // After the join the id names no running thread, which gives the same error as a thread
    // without a queue.
    EXPECT_FALSE(PostThreadMessageA(id, WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    EXPECT_FALSE(PostThreadMessageA(0, WM_APP, 0, 0));
    for (HANDLE h : {has_queue, may_end, may_make_queue}) CloseHandle(h);
}

} // namespace
