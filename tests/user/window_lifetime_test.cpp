// Creating and destroying windows: the messages and their order, refusals, ownership, and a
// thread's windows going with the thread.
#include <thread>

#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "message_log.h"

namespace {

class WindowLifetime : public ::testing::Test {
protected:
    void SetUp() override { MessageLog::instance().clear(); }
    // The same single instance that SetUp clears, kept as a member for short access.
    MessageLog& log = MessageLog::instance();
};

// The expected list covers the new window only. The child flag decides whether a parent is made
// first and whether that parent's messages are checked as well.
struct CreationCase {
    DWORD style;
    DWORD ex_style;
    bool child;
    std::vector<UINT> expected;
    const char* what;
};

class CreationOrder : public ::testing::TestWithParam<CreationCase> {
protected:
    void SetUp() override { MessageLog::instance().clear(); }
};

TEST_P(CreationOrder, SendsThePlatformsMessagesInOrder) {
    const CreationCase c = GetParam();
    on_fresh_thread([&] {
        const HWND parent = c.child ? create_logged(WS_POPUP) : nullptr;
        // Drops the messages of the parent's own creation, so that its list holds only what the
        // child's creation sends it.
        MessageLog::instance().clear();
        const HWND window = create_logged(c.style, parent, {10, 20, 110, 70}, c.ex_style);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(MessageLog::instance().of(window), c.expected) << c.what;
        // A child announces itself to its parent with exactly one WM_PARENTNOTIFY, unless
        // WS_EX_NOPARENTNOTIFY is set; then the parent must receive nothing at all.
        const bool notified = c.child && !(c.ex_style & WS_EX_NOPARENTNOTIFY);
        if (c.child) {
            EXPECT_EQ(MessageLog::instance().of(parent),
                      notified ? std::vector<UINT>{WM_PARENTNOTIFY} : std::vector<UINT>{})
                << c.what;
        }
        // Destroying the parent takes the child along, so one call is enough.
        DestroyWindow(parent ? parent : window);
    });
}

// The part common to all cases; the others put messages before or after it.
const std::vector<UINT> core{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};

// Joins two lists with the left one first. The left operand is a copy, so core and shown stay
// unchanged; core + shown gives eight messages.
std::vector<UINT> operator+(std::vector<UINT> a, const std::vector<UINT>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sent after core for the visible children: they are first created in full and then shown.
const std::vector<UINT> shown{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED};

// WS_OVERLAPPEDWINDOW includes WS_THICKFRAME, which is why it asks for size limits like the
// sizable child. That question comes even before WM_NCCREATE.
INSTANTIATE_TEST_SUITE_P(
    Styles, CreationOrder,
    ::testing::Values(
        CreationCase{WS_CHILD, 0, true, core, "hidden child"},
        CreationCase{WS_CHILD | WS_VISIBLE, 0, true, core + shown, "visible child"},
        CreationCase{WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY, true, core + shown,
                     "child without parent notification"},
        CreationCase{WS_CHILD | WS_THICKFRAME, 0, true, std::vector<UINT>{WM_GETMINMAXINFO} + core,
                     "sizable child asks for its limits"},
        CreationCase{WS_POPUP, 0, false, core, "hidden popup"},
        CreationCase{WS_OVERLAPPEDWINDOW, 0, false, std::vector<UINT>{WM_GETMINMAXINFO} + core,
                     "overlapped window asks for its limits"}));

TEST_F(WindowLifetime, RefusalsInCreationGiveNoWindow) {
    on_fresh_thread([&] {
        for (UINT refused : {static_cast<UINT>(WM_NCCREATE), static_cast<UINT>(WM_CREATE)}) {
            log.clear();
            log.set_answer([refused](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (m != refused) return std::nullopt;
                // The two messages refuse in different ways: WM_CREATE with -1, WM_NCCREATE with
                // FALSE.
                return m == WM_CREATE ? -1 : FALSE;
            });
            EXPECT_EQ(create_logged(WS_POPUP), nullptr);
            const auto messages = log.all();
            ASSERT_FALSE(messages.empty());
            // A refused window still gets WM_NCDESTROY as its last message, so a handler that
            // frees its state there is not skipped.
            EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_NCDESTROY));
            // Creation returned null, so the log is the only source of the handle, which must
            // already be dead.
            EXPECT_FALSE(IsWindow(messages.back().window));
        }
    });
}

TEST_F(WindowLifetime, DestroySendsDestroyTopDownAndNcDestroyBottomUp) {
    on_fresh_thread([&] {
        const HWND top = create_logged(WS_POPUP | WS_VISIBLE);
        const HWND first = create_logged(WS_CHILD, top);
        const HWND grandchild = create_logged(WS_CHILD, first);
        const HWND second = create_logged(WS_CHILD, top);
        bool children_alive_in_destroy = false;
        log.clear();
        log.set_answer([&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // The first WM_DESTROY of the whole tree goes to top, and at that moment all three
            // windows below it must still exist.
            if (w == top && m == WM_DESTROY)
                children_alive_in_destroy = IsWindow(first) && IsWindow(grandchild) && IsWindow(second);
            return std::nullopt;
        });
        EXPECT_TRUE(DestroyWindow(top));
        using Step = std::pair<HWND, UINT>;
        // All four WM_DESTROY messages come before the first WM_NCDESTROY. The first round visits
        // a parent before its children, the second a child before its parent; siblings keep their
        // creation order in both.
        EXPECT_EQ(log.sequence({WM_DESTROY, WM_NCDESTROY}),
                  (std::vector<Step>{{top, WM_DESTROY},         {first, WM_DESTROY},
                                     {grandchild, WM_DESTROY},  {second, WM_DESTROY},
                                     {grandchild, WM_NCDESTROY}, {first, WM_NCDESTROY},
                                     {second, WM_NCDESTROY},     {top, WM_NCDESTROY}}));
        EXPECT_TRUE(children_alive_in_destroy);
        // A visible window is hidden before it is destroyed.
        const auto top_messages = log.of(top);
        ASSERT_GE(top_messages.size(), 2u);
        // The position change belongs to the hiding and precedes even WM_DESTROY.
        EXPECT_EQ(top_messages[0], static_cast<UINT>(WM_WINDOWPOSCHANGING));
        EXPECT_EQ(top_messages.back(), static_cast<UINT>(WM_NCDESTROY));
        for (HWND w : {top, first, grandchild, second}) EXPECT_FALSE(IsWindow(w));
    });
}

TEST_F(WindowLifetime, OwnedWindowsGoFirstAndChildrenTellTheirParent) {
    on_fresh_thread([&] {
        const HWND owner = create_logged(WS_POPUP);
        // For a popup the second argument makes an owner, not a parent, which GetWindow confirms.
        const HWND owned = create_logged(WS_POPUP, owner);
        const HWND child = create_logged(WS_CHILD, owner, {0, 0, 10, 10}, 0, 7);
        EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
        log.clear();
        DestroyWindow(child);
        const auto parent_notes = log.all();
        ASSERT_FALSE(parent_notes.empty());
        EXPECT_EQ(parent_notes.front().window, owner);
        EXPECT_EQ(parent_notes.front().message, static_cast<UINT>(WM_PARENTNOTIFY));
        // The low word holds the event and the high word the child's id, the 7 given at creation.
        // The note is the first entry in the log, ahead of the child's own messages.
        EXPECT_EQ(parent_notes.front().wparam, MAKEWPARAM(WM_DESTROY, 7));
        log.clear();
        DestroyWindow(owner);
        const auto order = log.sequence({WM_NCDESTROY});
        // The child is already gone, so only the owned window and its owner are left, in that
        // order.
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order[0].first, owned);
        EXPECT_EQ(order[1].first, owner);
    });
}

TEST_F(WindowLifetime, OnlyTheOwningThreadMayDestroy) {
    // Written by the owner thread before it sets the event and read here only after the wait, so
    // it needs no lock.
    HWND window = nullptr;
    HANDLE created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread owner([&] {
        window = create_logged(WS_POPUP);
        SetEvent(created);
        WaitForSingleObject(done, 10000);
        DestroyWindow(window);
    });
    WaitForSingleObject(created, 10000);
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The refused call must leave the window as it was; it disappears only when its own thread
    // destroys it.
    EXPECT_TRUE(IsWindow(window));
    SetEvent(done);
    owner.join();
    EXPECT_FALSE(IsWindow(window));
    CloseHandle(created);
    CloseHandle(done);
}

TEST_F(WindowLifetime, ThreadsWindowsGoWhenItEnds) {
    HWND top = nullptr;
    HWND child = nullptr;
    HWND foreign_child = nullptr;
    // Belongs to the test thread, so it must outlive the worker even though one of the worker's
    // windows is its child.
    const HWND survivor = create_logged(WS_POPUP);
    std::thread worker([&] {
        top = create_logged(WS_POPUP | WS_VISIBLE);
        child = create_logged(WS_CHILD, top);
        // Without the flag its creation would be announced to a parent whose thread is
        // blocked in join() and pumps nothing.
        foreign_child = create_logged(WS_CHILD, survivor, {0, 0, 5, 5}, WS_EX_NOPARENTNOTIFY);
        // Never read: the thread ends with a message still in its queue.
        PostMessageA(top, WM_USER, 0, 0);
    });
    worker.join();
    // The worker called DestroyWindow for none of them. What counts is the creating thread, so
    // foreign_child goes although its parent lives on.
    for (HWND w : {top, child, foreign_child}) EXPECT_FALSE(IsWindow(w));
    EXPECT_TRUE(IsWindow(survivor));
    // The survivor must not keep a link to the child that vanished.
    EXPECT_EQ(GetWindow(survivor, GW_CHILD), nullptr);
    SetLastError(0);
    EXPECT_FALSE(PostMessageA(top, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DestroyWindow(survivor);
}

// Lives on the test's stack and is filled in by the thread, which signals the event once the
// handle is stored.
struct Terminated {
    HWND window = nullptr;
    HANDLE created = nullptr;
};

DWORD WINAPI pump_after_creating(LPVOID context) {
    auto* t = static_cast<Terminated*>(context);
    t->window = create_logged(WS_POPUP);
    SetEvent(t->created);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

TEST_F(WindowLifetime, TerminatedThreadsWindowsGoToo) {
    Terminated t;
    t.created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, &pump_after_creating, &t, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(t.created, 10000);
    ASSERT_TRUE(IsWindow(t.window));
    // Termination gives the thread no chance to run clean-up of its own, so its window has to be
    // reclaimed from outside. The 5 is just the exit code.
    EXPECT_TRUE(TerminateThread(thread, 5));
    // TerminateThread may return before the thread is really gone, so the window is checked only
    // after this wait.
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_FALSE(IsWindow(t.window));
    // A send to the dead thread's window fails at once instead of waiting for ever.
    EXPECT_EQ(SendMessageA(t.window, WM_USER, 0, 0), 0);
    CloseHandle(thread);
    CloseHandle(t.created);
}

} // namespace
