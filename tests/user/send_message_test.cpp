// SendMessage and PostMessage to windows: direct calls on the owning thread, blocking sends
// across threads served inside the receiver's message calls, and no deadlock between two
// threads sending to each other.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

// A thread that owns one window and pumps its messages until told to quit.
class WindowThread {
public:
    // Returns once the window exists. The thread stores window_ and id_ before it sets the event,
    // so the accessors can read them without a lock afterwards.
    WindowThread() {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this] {
            window_ = create_logged(WS_POPUP);
            id_ = GetCurrentThreadId();
            SetEvent(ready_);
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
            // Done on this thread because only the thread that created a window may destroy it.
            DestroyWindow(window_);
        });
        WaitForSingleObject(ready_, 10000);
    }
    // The posted WM_QUIT makes GetMessageA return 0 and ends the pump. The join must finish before
    // the members go, since the thread works on them through this.
    ~WindowThread() {
        PostThreadMessageA(id_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(ready_);
    }
    HWND window() const { return window_; }
    DWORD id() const { return id_; }

private:
    HANDLE ready_;
    // Started in the constructor body, not in an initialiser: window_ and id_ are declared after
    // it, and their defaults could otherwise overwrite what the thread has stored.
    std::thread thread_;
    HWND window_ = nullptr;
    DWORD id_ = 0;
};

class SendMessageTest : public ::testing::Test {
protected:
    // The log is one instance shared by the tests, so entries of an earlier test must go first.
    void SetUp() override { MessageLog::instance().clear(); }
};

TEST_F(SendMessageTest, SameThreadIsADirectCall) {
    on_fresh_thread([] {
        const HWND window = create_logged(WS_POPUP);
        MessageLog::instance().set_answer([](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            // A returned value becomes the result of the send, here 40 + 2 = 42; nullopt gives no
            // answer of its own.
            if (m == WM_USER) return static_cast<LRESULT>(w + static_cast<WPARAM>(l));
            return std::nullopt;
        });
        EXPECT_EQ(SendMessageA(window, WM_USER, 40, 2), 42);
        // Nothing was queued: the call happened inside SendMessage.
        MSG msg;
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        DestroyWindow(window);
    });
}

TEST_F(SendMessageTest, AcrossThreadsRunsOnTheReceiverAndReturnsItsResult) {
    WindowThread receiver;
    MessageLog::instance().set_answer([](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) return static_cast<LRESULT>(w * 2);
        return std::nullopt;
    });
    EXPECT_EQ(SendMessageA(receiver.window(), WM_USER, 21, 0), 42);
    const auto messages = MessageLog::instance().all();
    const auto sent = std::find_if(messages.begin(), messages.end(),
                                   [](const LoggedMessage& m) { return m.message == WM_USER; });
    ASSERT_NE(sent, messages.end());
    EXPECT_EQ(sent->thread, receiver.id());
}

TEST_F(SendMessageTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
    WindowThread other;
    // Created on the thread that is about to block, so the send coming back can only be served
    // from inside its own SendMessageA.
    const HWND mine = create_logged(WS_POPUP);
    // The other thread's handler sends back to this thread while this thread is blocked in
    // its own send to it.
    MessageLog::instance().set_answer([mine](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        // The 4 goes out to the other thread, comes back to this one as WM_USER + 1, is answered
        // with 4 * 10 = 40, and returns through the other handler as 41.
        if (m == WM_USER) return SendMessageA(mine, WM_USER + 1, w, 0) + 1;
        if (m == WM_USER + 1) return static_cast<LRESULT>(w * 10);
        return std::nullopt;
    });
    EXPECT_EQ(SendMessageA(other.window(), WM_USER, 4, 0), 41);
    DestroyWindow(mine);
}

TEST_F(SendMessageTest, ReceiverBlockedInMsgWaitSeesInputAndPeekDeliversIt) {
    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> wait_result{0};
    std::atomic<bool> delivered_by_peek{false};
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread receiver([&] {
        window = create_logged(WS_POPUP);
        wait_result = MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT);
        MSG msg;
        // The sent message is not placed in msg: its handler runs inside the peek, even with
        // PM_NOREMOVE, so the log is checked right after.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        delivered_by_peek = !MessageLog::instance().of(window, {WM_USER}).empty();
        WaitForSingleObject(go, 10000);
        DestroyWindow(window);
    });
    while (!window) Sleep(1);
    // Returns only after the receiver's peek has run the handler, by which time wait_result is
    // stored and can be compared.
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(wait_result, WAIT_OBJECT_0);
    SetEvent(go);
    receiver.join();
    EXPECT_TRUE(delivered_by_peek);
    CloseHandle(go);
}

TEST_F(SendMessageTest, SendToAThreadThatEndsWithoutPumpingReturnsZero) {
    std::atomic<HWND> window{nullptr};
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread receiver([&] {
        window = create_logged(WS_POPUP);
        WaitForSingleObject(release, 10000); // never pumps
    });
    while (!window) Sleep(1);
    // A third thread has to end the receiver, as this one is blocked in SendMessageA by then.
    std::thread releaser([&] {
        Sleep(30);
        SetEvent(release);
    });
    // The handler would answer 5, so a result of 0 shows that it never ran and the send was
    // released by the receiver's end.
    MessageLog::instance().set_answer([](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 5; });
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);
    receiver.join();
    releaser.join();
    CloseHandle(release);
}

TEST_F(SendMessageTest, PostedMessagesOfADestroyedWindowAreDiscarded) {
    on_fresh_thread([] {
        const HWND window = create_logged(WS_POPUP);
        const HWND other = create_logged(WS_POPUP);
        // Posted first, so it would also come out first if destroying its window left it in the
        // queue.
        PostMessageA(window, WM_USER, 0, 0);
        PostMessageA(other, WM_USER + 1, 0, 0);
        DestroyWindow(window);
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, other);
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        DestroyWindow(other);
    });
}

TEST_F(SendMessageTest, WindowFilterTakesTheWindowAndItsChildrenOnly) {
    on_fresh_thread([] {
        const HWND a = create_logged(WS_POPUP);
        const HWND a_child = create_logged(WS_CHILD, a);
        const HWND b = create_logged(WS_POPUP);
        PostMessageA(b, WM_USER, 0, 0);
        PostMessageA(a_child, WM_USER + 1, 0, 0);
        // A null window makes this a thread message, which the filter on a must leave behind, as
        // it does the one for b. Of the four posts only the second and fourth match.
        PostMessageA(nullptr, WM_USER + 2, 0, 0);
        PostMessageA(a, WM_USER + 3, 0, 0);
        std::vector<UINT> taken;
        MSG msg;
        while (PeekMessageA(&msg, a, 0, 0, PM_REMOVE)) taken.push_back(msg.message);
        EXPECT_EQ(taken, (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
        // Takes a_child with it, so only b is left to destroy.
        DestroyWindow(a);
        DestroyWindow(b);
    });
}

} // namespace
