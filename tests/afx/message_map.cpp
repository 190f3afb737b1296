// Message maps without windows: the lookup order, the chain to base maps, the way each kind
// of entry unpacks its message, and command routing.
#include <platform/afx/CWnd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// WM_PING has entries in both maps, so a Derived object has to choose between them.
// WM_ONLY_IN_BASE appears in Base's map alone, so a Derived object can answer it only through the
// chain.
constexpr UINT WM_PING = WM_USER + 1;
// Notification codes as buttons send them (BN_CLICKED, BN_DOUBLECLICKED).
constexpr int clicked = 0;
// A second code shows that an id alone is no match: 101 with code 5 finds nothing, and 300 with
// code 5 passes over the range entry and reaches OnDouble.
constexpr int double_clicked = 5;
constexpr UINT WM_ONLY_IN_BASE = WM_USER + 2;

// Records which handler ran and with what.
struct Log {
    // Kept in the order the handlers ran. The tests compare the whole vector, so an extra call
    // fails them just as a missing one does.
    std::vector<std::string> calls;
    void add(std::string s) { calls.push_back(std::move(s)); }
};

class Base : public CWnd {
public:
    Log log;
    // The map is protected, as in any window class; tests reach it through these.
    BOOL Send(UINT message, WPARAM w, LPARAM l, LRESULT* result) { return OnWndMsg(message, w, l, result); }
    // The null last argument makes this a real dispatch. AHandlerQueryRunsNothing passes a handler
    // info there instead and gets an answer without a call.
    BOOL Command(UINT id, int code) { return OnCmdMsg(id, code, nullptr, nullptr); }

protected:
    // ON_WM_SIZE() takes no handler name, so the entry binds to a method that must be called
    // OnSize with this signature.
    afx_msg void OnSize(UINT type, int cx, int cy) {
        log.add("Base::OnSize " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    // Base answers 1 where the two Derived handlers answer 2 and 3, so the result alone tells
    // which entry won.
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { log.add("Base::OnPing"); return 1; }
    afx_msg LRESULT OnOnlyInBase(WPARAM w, LPARAM l) {
        log.add("Base::OnOnlyInBase " + std::to_string(w) + " " + std::to_string(l));
        return 42;
    }
    // Serves two entries, command 100 and a click on 101. Derived has its own entry for 100, so on
    // a Derived object this runs just for 101.
    afx_msg void OnGo() { log.add("Base::OnGo"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_PING, OnPing)
    ON_MESSAGE(WM_ONLY_IN_BASE, OnOnlyInBase)
    ON_COMMAND(100, OnGo)
    ON_CONTROL(clicked, 101, OnGo)
END_MESSAGE_MAP()

class Derived : public Base {
protected:
    afx_msg LRESULT OnPingFirst(WPARAM, LPARAM) { log.add("Derived::OnPingFirst"); return 2; }
    // Has an entry for the same message as OnPingFirst but further down the map. If
    // "Derived::OnPingSecond" shows up in a log, the search order is broken.
    afx_msg LRESULT OnPingSecond(WPARAM, LPARAM) { log.add("Derived::OnPingSecond"); return 3; }
    afx_msg void OnGoDerived() { log.add("Derived::OnGo"); }
    // The return value becomes the outcome of the command: TRUE for 200, FALSE for 201. The call
    // is logged either way, so a test can tell "ran and declined" from "not found".
    afx_msg BOOL OnMaybe(UINT id) { log.add("Derived::OnMaybe " + std::to_string(id)); return id == 200; }
    // One handler covers 300 to 305, both ends included, and learns from its argument which id
    // matched.
    afx_msg void OnRange(UINT id) { log.add("Derived::OnRange " + std::to_string(id)); }
    afx_msg void OnDouble() { log.add("Derived::OnDouble"); }
    DECLARE_MESSAGE_MAP()
};

// The order of entries is part of the tests. OnPingFirst must stand before OnPingSecond, the _EX
// entry for 201 before the plain one, and the range before the double-click entry for 300, which
// shows that a range also checks the code.
BEGIN_MESSAGE_MAP(Derived, Base)
    ON_MESSAGE(WM_PING, OnPingFirst)
    ON_MESSAGE(WM_PING, OnPingSecond)
    ON_CONTROL(clicked, 100, OnGoDerived)
    ON_COMMAND_EX(200, OnMaybe)
    ON_COMMAND_EX(201, OnMaybe)
    ON_COMMAND(201, OnGoDerived)
    ON_COMMAND_RANGE(300, 305, OnRange)
    ON_CONTROL(double_clicked, 300, OnDouble)
END_MESSAGE_MAP()

TEST(MessageMap, FirstEntryInDeclarationOrderWinsAndTheChainReachesTheBase) {
    // No window is created. Send goes straight to OnWndMsg, which needs just the object and its
    // map.
    Derived wnd;
    LRESULT result = 0;
    ASSERT_TRUE(wnd.Send(WM_PING, 0, 0, &result));
    EXPECT_EQ(result, 2);
    ASSERT_TRUE(wnd.Send(WM_ONLY_IN_BASE, 7, 9, &result));
    EXPECT_EQ(result, 42);
    // MAKELPARAM puts 640 in the low word and 480 in the high word, and SIZE_MAXIMIZED is 2, which
    // gives "2 640x480" in the log.
    ASSERT_TRUE(wnd.Send(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480), &result));
    EXPECT_EQ(wnd.log.calls, (std::vector<std::string>{"Derived::OnPingFirst", "Base::OnOnlyInBase 7 9",
                                                       "Base::OnSize 2 640x480"}));

    // No handler here returns 77, so the value survives only if the failed lookup writes nothing.
    result = 77;
    EXPECT_FALSE(wnd.Send(WM_USER + 99, 0, 0, &result));
    EXPECT_EQ(result, 77) << "an unhandled message leaves the result alone";

    // The chain runs from derived to base and not back: the message that gave 2 on a Derived
    // object gives 1 here.
    Base base;
    ASSERT_TRUE(base.Send(WM_PING, 0, 0, &result));
    EXPECT_EQ(result, 1) << "a base object does not see the derived entries";
}

TEST(MessageMap, CommandsMatchIdAndCode) {
    // A null logged means that no handler may run. A row can pair handled FALSE with a logged
    // call, as 201 does: its handler runs and declines.
    struct Case {
        UINT id;
        int code;
        BOOL handled;
        const char* logged;
    };
    const Case cases[] = {
        {100, clicked, TRUE, "Derived::OnGo"},     // the derived entry hides the base's
        {101, clicked, TRUE, "Base::OnGo"},        // found through the chain
        {101, double_clicked, FALSE, nullptr},      // same id, other code
        {200, CN_COMMAND, TRUE, "Derived::OnMaybe 200"},
        // The _EX entry says FALSE: unhandled, and the search stops at the first match.
        {201, CN_COMMAND, FALSE, "Derived::OnMaybe 201"},
        {300, clicked, TRUE, "Derived::OnRange 300"},
        {305, clicked, TRUE, "Derived::OnRange 305"},
        {306, clicked, FALSE, nullptr},
        {300, double_clicked, TRUE, "Derived::OnDouble"},
    };
    for (const Case& c : cases) {
        // A new object for each row, because the log accumulates and is compared as a whole.
        Derived wnd;
        EXPECT_EQ(wnd.Command(c.id, c.code), c.handled) << c.id << "/" << c.code;
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
        EXPECT_EQ(wnd.log.calls, expected) << c.id << "/" << c.code;
    }
}

TEST(MessageMap, AHandlerQueryRunsNothing) {
    Derived wnd;
    // A null target to start with, so a filled pTarget proves that the lookup wrote it.
    AFX_CMDHANDLERINFO info{nullptr};
    // The matching entry is ON_CONTROL(clicked, 100). CN_COMMAND and BN_CLICKED are both 0, so a
    // menu command and a button click with the same id share entries.
    EXPECT_TRUE(wnd.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_TRUE(wnd.log.calls.empty());
}

// Every kind of entry hands the handler what the class library's signature promises.
class Unpacked : public CWnd {
public:
    // Holds the last handler's text only. The test clears it before each message so that an old
    // text can't pass for a new one.
    std::string seen;
    BOOL Send(UINT message, WPARAM w, LPARAM l, LRESULT* result) { return OnWndMsg(message, w, l, result); }

protected:
    afx_msg void OnMove(int x, int y) { seen = "move " + std::to_string(x) + "," + std::to_string(y); }
    afx_msg void OnMouseMove(UINT flags, CPoint p) {
        seen = "mouse " + std::to_string(flags) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    // HTTRANSPARENT is -1 and becomes 4294967295 as a UINT. The test expects -1 in the LRESULT, so
    // the entry has to carry the sign over when it widens the value.
    afx_msg UINT OnNcHitTest(CPoint p) {
        seen = "hit " + std::to_string(p.x) + "," + std::to_string(p.y);
        return static_cast<UINT>(HTTRANSPARENT);
    }
    // The hit code is a signed word inside an unsigned parameter. HTERROR is -2, and the cast to
    // int shows it as -2 only if the entry extended its sign.
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
        seen = "cursor " + std::string(wnd == this ? "this" : "other") + " " +
               std::to_string(static_cast<int>(hit)) + " " + std::to_string(message);
        return TRUE;
    }
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized) {
        seen = "activate " + std::to_string(state) + " " + (other ? "wnd" : "null") + " " + std::to_string(minimized);
    }
    // Writes into the sender's structure through the pointer. The test reads 11 and 22 back after
    // the loop, which a handler given a copy could not achieve.
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
        info->ptMinTrackSize = {11, 22};
        seen = "minmax";
    }
    afx_msg UINT OnGetDlgCode() { seen = "dlgcode"; return 0x2010; }
    // The id arrives whole: 0xF061 is logged as 61537, with its low bits still set.
    afx_msg void OnSysCommand(UINT id, LPARAM l) { seen = "syscommand " + std::to_string(id) + " " + std::to_string(l); }
    // The handle is never used as a cursor. It just has to come out of the entry as the same
    // number in the LRESULT.
    afx_msg HCURSOR OnQueryDragIcon() { seen = "dragicon"; return reinterpret_cast<HCURSOR>(0x1234); }
    afx_msg void OnEnable(BOOL enable) { seen = "enable " + std::to_string(enable); }
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
        seen = "key " + std::to_string(ch) + " " + std::to_string(repeat) + " " + std::to_string(flags);
    }
    afx_msg void OnTimer(UINT_PTR id) { seen = "timer " + std::to_string(id); }
    afx_msg void OnClose() { seen = "close"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Unpacked, CWnd)
    ON_WM_MOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_GETDLGCODE()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_WM_ENABLE()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST(MessageMap, EntriesUnpackTheirMessages) {
    Unpacked wnd;
    // Must outlive the loop, since one row carries its address in the LPARAM.
    MINMAXINFO info{};
    struct Case {
        UINT message;
        WPARAM w;
        LPARAM l;
        const char* seen;
        LRESULT result;
    };
    // Coordinates are signed words. MAKELPARAM(-3, 40) stores 0xFFFD in the low word, which must
    // read back as -3, and a high word of 65535 reads as -1. For WM_KEYDOWN the low word 3 is the
    // repeat count and the high word 0x39 gives flags 57.
    const Case cases[] = {
        {WM_MOVE, 0, MAKELPARAM(-3, 40), "move -3,40", 0},
        {WM_MOUSEMOVE, 1 | 4, MAKELPARAM(-5, 65535), "mouse 5 -5,-1", 0},
        {WM_NCHITTEST, 0, MAKELPARAM(100, 200), "hit 100,200", HTTRANSPARENT},
        {WM_SETCURSOR, 0, MAKELPARAM(HTERROR, WM_LBUTTONDOWN), "cursor other -2 513", TRUE},
        {WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 1), 0, "activate 2 null 1", 0},
        {WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), "minmax", 0},
        {WM_GETDLGCODE, 0, 0, "dlgcode", 0x2010},
        {WM_SYSCOMMAND, 0xF061, 77, "syscommand 61537 77", 0},
        {WM_QUERYDRAGICON, 0, 0, "dragicon", 0x1234},
        {WM_ENABLE, TRUE, 0, "enable 1", 0},
        {WM_KEYDOWN, VK_SPACE, MAKELPARAM(3, 0x39), "key 32 3 57", 0},
        {WM_TIMER, 9, 0, "timer 9", 0},
        {WM_CLOSE, 0, 0, "close", 0},
    };
    for (const Case& c : cases) {
        wnd.seen.clear();
        // No row expects -99, so the rows that expect 0 prove that entries for void handlers store
        // a zero and don't leave the result untouched.
        LRESULT result = -99;
        EXPECT_TRUE(wnd.Send(c.message, c.w, c.l, &result)) << c.seen;
        EXPECT_EQ(wnd.seen, c.seen);
        EXPECT_EQ(result, c.result) << c.seen;
    }
    EXPECT_EQ(info.ptMinTrackSize.x, 11);
    EXPECT_EQ(info.ptMinTrackSize.y, 22);
}

// A class whose map nothing else uses, so its first lookups race in the test below.
class Raced : public CWnd {
public:
    // Atomic because eight threads run handlers on the same object.
    std::atomic<int> hits{0};
    BOOL Send(UINT message) { return OnWndMsg(message, 0, 0, nullptr); }

protected:
    afx_msg void OnPaint() { ++hits; }
    afx_msg void OnClose() { ++hits; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Raced, CWnd)
    ON_WM_PAINT()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST(MessageMap, AMapFirstUsedByManyThreadsAtOnceAnswersAllOfThem) {
    Raced wnd;
    // Holds the threads back until all are started. Without it the first thread could finish its
    // lookups before the last one exists, and nothing would race.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            // Each turn runs two handlers, so a thread adds 200 hits and eight threads add 1600.
            // The unmatched message checks that a miss stays a miss during the race.
            for (int i = 0; i < 100; ++i) {
                wnd.Send(WM_PAINT);
                wnd.Send(WM_CLOSE);
                EXPECT_FALSE(wnd.Send(WM_USER + 50));
            }
        });
    go = true;
    // Joined before hits is read, and before the locals that the threads hold by reference go
    // away.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wnd.hits, 8 * 200);
}

} // namespace
