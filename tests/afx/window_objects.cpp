// Window objects on real windows: handle maps, subclassing order, reflection, Default(), the
// PreTranslateMessage walk and the end of the main window.
#include <platform/afx/CDC.h>
#include <platform/afx/CPaintDC.h>
#include <platform/afx/CWinApp.h>
#include <platform/afx/CWnd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "afx/message_loop.h"

namespace {

// A window class whose own procedure records what reaches it, so a test can tell the
// object's map from the window's original procedure.
std::vector<std::string>& original_log() {
    // Shared by all windows of this class and by all tests, so a test that checks it has to clear
    // it first.
    static std::vector<std::string> log;
    return log;
}

LRESULT CALLBACK recording_proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    // Records WM_SIZE and messages from WM_USER up, and leaves out the rest as noise. The latter
    // are shown by their distance from WM_USER: WM_USER + 1 becomes "1", while WM_SIZE keeps its
    // own number, "5".
    if (message >= WM_USER || message == WM_SIZE)
        original_log().push_back("original " + std::to_string(message - (message >= WM_USER ? WM_USER : 0)) +
                                 " " + std::to_string(w) + " " + std::to_string(l));
    return ::DefWindowProcA(hwnd, message, w, l);
}

const char* recording_class() {
    // The initializer runs once, at the first call, so the class is registered a single time
    // however many windows are made.
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &recording_proc;
        wc.lpszClassName = "AfxTestRecording";
        ::RegisterClassA(&wc);
        return "AfxTestRecording";
    }();
    return name;
}

// For a child window the menu parameter carries the control's id, which is why an int is cast to
// HMENU. Creation itself sends a WM_SIZE, so original_log is not empty afterwards.
HWND make_window(HWND parent = nullptr, int id = 0) {
    return ::CreateWindowExA(0, recording_class(), "", parent ? WS_CHILD : WS_POPUP, 0, 0, 50, 20, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override { original_log().clear(); }
};

// --- Handle maps ---------------------------------------------------------------------------

using HandleMaps = Fixture;

TEST_F(HandleMaps, TemporaryUntilAttachedPermanentAfter) {
    const HWND hwnd = make_window();
    // No object owns the window yet, so a wrapper is made on demand. It is found again on the next
    // call but doesn't count as permanent.
    CWnd* temporary = CWnd::FromHandle(hwnd);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, hwnd);
    EXPECT_EQ(CWnd::FromHandle(hwnd), temporary) << "one wrapper per window until idle";
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    CWnd object;
    // Attaching changes who answers for the handle, but does not pull the wrapper away from code
    // that already holds its pointer.
    ASSERT_TRUE(object.Attach(hwnd));
    EXPECT_EQ(temporary->m_hWnd, hwnd) << "a temporary someone holds stays valid until idle";
    EXPECT_EQ(CWnd::FromHandle(hwnd), &object);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &object);
    // Detach hands the window back alive, so the test must destroy it through the handle.
    EXPECT_EQ(object.Detach(), hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(hwnd);
    // Frees the wrapper, so temporary must not be used after this.
    CWnd::DeleteTempMap();
}

TEST_F(HandleMaps, AttachRefusesWhatItCannotOwn) {
    const HWND hwnd = make_window();
    // first holds the window throughout, and each refusal must leave second empty so that the next
    // attempt starts from the same state.
    CWnd first, second;
    ASSERT_TRUE(first.Attach(hwnd));
    EXPECT_FALSE(second.Attach(hwnd)) << "a window has one permanent object";
    EXPECT_FALSE(first.Attach(make_window())) << "an object has one window";
    EXPECT_FALSE(second.Attach(nullptr));
    // A number that names no window. Attach checks the handle and sets the last error.
    EXPECT_FALSE(second.Attach(reinterpret_cast<HWND>(0x7777)));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(second.m_hWnd, nullptr);
    first.DestroyWindow();
}

TEST_F(HandleMaps, DestroyingTheObjectDestroysItsWindow) {
    HWND hwnd;
    {
        // The inner scope ends the object's life while hwnd stays readable outside, so the test
        // can ask whether the window went with it.
        CWnd object;
        hwnd = make_window();
        ASSERT_TRUE(object.SubclassWindow(hwnd));
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

// Temporaries handed to a handler stay valid while it runs, even across a clean-up request.
class HoldsTemporary : public CWnd {
public:
    HWND other = nullptr;
    HWND seen = nullptr;

protected:
    // Makes a wrapper, requests a clean-up and then reads the wrapper. Were the clean-up carried
    // out at once, the read would touch a freed object.
    afx_msg LRESULT OnHold(WPARAM, LPARAM) {
        CWnd* temporary = CWnd::FromHandle(other);
        CWnd::DeleteTempMap();
        seen = temporary->m_hWnd;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HoldsTemporary, CWnd)
    ON_MESSAGE(WM_USER, OnHold)
END_MESSAGE_MAP()

TEST_F(HandleMaps, TemporariesSurviveInsideAHandler) {
    HoldsTemporary wnd;
    ASSERT_TRUE(wnd.SubclassWindow(make_window()));
    // Must be set before the message, because the handler looks this handle up.
    wnd.other = make_window();
    // Sent through the window, so the handler runs inside message dispatch, the condition under
    // which temporaries must survive.
    wnd.SendMessage(WM_USER);
    EXPECT_EQ(wnd.seen, wnd.other);
    ::DestroyWindow(wnd.other);
    wnd.DestroyWindow();
}

// --- Subclassing -----------------------------------------------------------------------------

class Subclassed : public CWnd {
public:
    // Entries from the map are written here and those from the window's own procedure to
    // original_log. Comparing the two shows which of them saw a message.
    std::vector<std::string> log;

protected:
    // SendMessage already works at this point, so the handle is attached before this call, while
    // the procedure is exchanged after it.
    void PreSubclassWindow() override {
        // Sent before AfxWndProc is in place: only the original procedure sees it.
        SendMessage(WM_USER + 1, 11, 22);
        log.push_back("PreSubclassWindow");
    }
    // Default() takes no arguments: it passes on the message being handled with the parameters it
    // came with.
    afx_msg LRESULT OnUser1(WPARAM w, LPARAM l) {
        log.push_back("map " + std::to_string(w) + " " + std::to_string(l));
        return Default();
    }
    // Hands the base invented values, 0 and 1x1. They must not reach the original procedure, which
    // DefaultPassesTheOriginalParameters checks.
    afx_msg void OnSize(UINT, int, int) {
        log.push_back("map size");
        CWnd::OnSize(0, 1, 1);  // the base passes the original parameters on
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Subclassed, CWnd)
    ON_MESSAGE(WM_USER + 1, OnUser1)
    ON_WM_SIZE()
END_MESSAGE_MAP()

using Subclassing = Fixture;

TEST_F(Subclassing, PreSubclassWindowRunsBeforeTheMapSeesMessages) {
    Subclassed wnd;
    const HWND hwnd = make_window();
    original_log().clear();  // the creation messages
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    wnd.SendMessage(WM_USER + 1, 3, 4);
    // There is no "map 11 22": the message sent from PreSubclassWindow went past the map. The
    // second one passed through the map and, by Default(), on to the original procedure.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"PreSubclassWindow", "map 3 4"}));
    EXPECT_EQ(original_log(), (std::vector<std::string>{"original 1 11 22", "original 1 3 4"}));
    wnd.DestroyWindow();
}

TEST_F(Subclassing, DefaultPassesTheOriginalParameters) {
    Subclassed wnd;
    ASSERT_TRUE(wnd.SubclassWindow(make_window()));
    // Drops the WM_SIZE that creation sent, so the one below is the sole entry.
    original_log().clear();
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(30, 40));
    EXPECT_EQ(wnd.log.back(), "map size");
    // The packed size is 40 * 65536 + 30 = 2621470, so the log reads "original 5 2 2621470". Had
    // the invented arguments gone through, it would read "original 5 0 65537".
    EXPECT_EQ(original_log(), (std::vector<std::string>{"original 5 2 " + std::to_string(MAKELPARAM(30, 40))}));
    wnd.DestroyWindow();
}

TEST_F(Subclassing, UnsubclassGivesTheWindowBack) {
    Subclassed wnd;
    const HWND hwnd = make_window();
    ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    // Restores the original procedure and empties the object, so what follows uses the bare
    // handle.
    EXPECT_EQ(wnd.UnsubclassWindow(), hwnd);
    original_log().clear();
    ::SendMessageA(hwnd, WM_USER + 1, 5, 6);
    // Only the entry from subclassing: the message sent after the release did not reach the map.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"PreSubclassWindow"}));
    EXPECT_EQ(original_log(), (std::vector<std::string>{"original 1 5 6"}));
    ::DestroyWindow(hwnd);
}

TEST_F(Subclassing, SubclassDlgItemFindsTheChildById) {
    const HWND parent = make_window();
    const HWND child = make_window(parent, 1000);
    CWnd parent_object;
    ASSERT_TRUE(parent_object.Attach(parent));
    Subclassed control;
    // No child has this id. The failure must leave control free, because the next line uses it
    // again.
    EXPECT_FALSE(control.SubclassDlgItem(1001, &parent_object));
    ASSERT_TRUE(control.SubclassDlgItem(1000, &parent_object));
    EXPECT_EQ(control.m_hWnd, child);
    EXPECT_EQ(control.GetDlgCtrlID(), 1000);
    EXPECT_EQ(control.GetParent(), &parent_object);
    // Destroying a parent destroys its children too, and the child's object learns of it through
    // its own window's destruction.
    parent_object.DestroyWindow();
    EXPECT_EQ(control.m_hWnd, nullptr) << "destroying the parent detached the child's object";
}

// --- Reflection --------------------------------------------------------------------------------

constexpr int control_id = 1000;
constexpr int clicked = 0;  // BN_CLICKED

// The last two kinds use the same class and map; they differ in what OnReflectEx returns.
enum class ChildKind { plain, reflect, reflect_ex_false, reflect_ex_true };

class Child : public CWnd {
public:
    ChildKind kind = ChildKind::plain;
    // Points to the parent's log, so calls on both objects land in one list and their order can be
    // checked. Must be set before a notification arrives.
    std::vector<std::string>* log = nullptr;

protected:
    afx_msg void OnReflect() { log->push_back("child"); }
    // The return value decides whether the notification ends here: TRUE consumes it, FALSE lets
    // the parent's map have it as well.
    afx_msg BOOL OnReflectEx() {
        log->push_back("child ex");
        return kind == ChildKind::reflect_ex_true;
    }
    DECLARE_MESSAGE_MAP()
};

// Two maps that differ only in the reflected entry, chosen per object.
class ReflectingChild : public Child {
    DECLARE_MESSAGE_MAP()
};
class ReflectingExChild : public Child {
    DECLARE_MESSAGE_MAP()
};

// Empty, but needed: it links the two reflecting maps to CWnd's map, and a plain Child finds no
// reflected entry in it.
BEGIN_MESSAGE_MAP(Child, CWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(ReflectingChild, Child)
    ON_CONTROL_REFLECT(clicked, OnReflect)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(ReflectingExChild, Child)
    ON_CONTROL_REFLECT_EX(clicked, OnReflectEx)
END_MESSAGE_MAP()

class Parent : public CWnd {
public:
    std::vector<std::string> log;

protected:
    afx_msg void OnClicked() { log.push_back("parent"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_CONTROL(clicked, control_id, OnClicked)
END_MESSAGE_MAP()

struct ReflectCase {
    ChildKind kind;
    std::vector<std::string> expected;
    // Shown when a check fails. It can't be part of the test's name, which may not contain spaces,
    // so the suite names its tests by index.
    const char* name;
};

class Reflection : public ::testing::TestWithParam<ReflectCase> {};

TEST_P(Reflection, TheControlSeesItsNotificationFirst) {
    const ReflectCase& c = GetParam();
    Parent parent;
    ASSERT_TRUE(parent.SubclassWindow(make_window()));
    std::unique_ptr<Child> child;
    // The default branch serves both _ex kinds.
    switch (c.kind) {
    case ChildKind::plain: child = std::make_unique<Child>(); break;
    case ChildKind::reflect: child = std::make_unique<ReflectingChild>(); break;
    default: child = std::make_unique<ReflectingExChild>(); break;
    }
    child->kind = c.kind;
    child->log = &parent.log;
    ASSERT_TRUE(child->SubclassWindow(make_window(parent.m_hWnd, control_id)));

    // The control's handle in the LPARAM marks this as a notification from a control. The parent
    // receives it, finds the control's object by that handle and asks it first.
    const LRESULT result = parent.SendMessage(WM_COMMAND, MAKEWPARAM(control_id, clicked),
                                              reinterpret_cast<LPARAM>(child->m_hWnd));
    EXPECT_EQ(parent.log, c.expected) << c.name;
    // A handled command answers 1 no matter who handled it. Each of the four rows lists at least
    // one call, so 1 is expected in all of them.
    EXPECT_EQ(result, c.expected.empty() ? 0 : 1) << c.name;
    parent.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Reflection,
    ::testing::Values(ReflectCase{ChildKind::plain, {"parent"}, "no reflected entry"},
                      ReflectCase{ChildKind::reflect, {"child"}, "ON_CONTROL_REFLECT consumes"},
                      ReflectCase{ChildKind::reflect_ex_false, {"child ex", "parent"}, "_EX FALSE: parent too"},
                      ReflectCase{ChildKind::reflect_ex_true, {"child ex"}, "_EX TRUE consumes"}),
    [](const ::testing::TestParamInfo<ReflectCase>& p) { return std::to_string(p.index); });

TEST(ReflectionOfOtherCommands, MenusAndUnknownWindowsAreNotReflected) {
    Parent parent;
    ASSERT_TRUE(parent.SubclassWindow(make_window()));
    // A menu command (no control) and a notification from a window without an object both
    // go straight to the parent's map.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(control_id, 0), 0);
    // Has the same id as the parent's entry, but no object is attached to it, so there is nothing
    // to reflect to.
    const HWND bare = make_window(parent.m_hWnd, control_id);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(control_id, clicked), reinterpret_cast<LPARAM>(bare));
    EXPECT_EQ(parent.log, (std::vector<std::string>{"parent", "parent"}));
    parent.DestroyWindow();
}

// --- PreTranslateMessage ---------------------------------------------------------------------

class Translating : public CWnd {
public:
    // Stays null until the test sets it, which is harmless during creation because just WM_USER +
    // 5 makes the object write to it.
    std::vector<std::string>* log = nullptr;
    const char* name = "";
    bool claim = false;
    // Records the visit before answering, so a window that claims the message still appears in the
    // log. claim applies to every message, not just the recorded one.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_USER + 5) log->push_back(name);
        return claim;
    }

protected:
    // The " delivered" suffix separates real dispatch from the earlier question, since both write
    // to the same log.
    afx_msg LRESULT OnDelivered(WPARAM, LPARAM) {
        log->push_back(std::string(name) + " delivered");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Translating, CWnd)
    ON_MESSAGE(WM_USER + 5, OnDelivered)
END_MESSAGE_MAP()

TEST(PreTranslate, TheLoopAsksFromTheTargetUpThroughItsParents) {
    std::vector<std::string> log;
    // The windows nest as top, middle, bare, leaf. The walk follows the windows, so it must get
    // past bare to reach middle.
    Translating top, middle, leaf;
    ASSERT_TRUE(top.SubclassWindow(make_window()));
    ASSERT_TRUE(middle.SubclassWindow(make_window(top.m_hWnd, 1)));
    const HWND bare = make_window(middle.m_hWnd, 2);  // no object: skipped by the walk
    ASSERT_TRUE(leaf.SubclassWindow(make_window(bare, 3)));
    for (Translating* t : {&top, &middle, &leaf}) t->log = &log;
    top.name = "top";
    middle.name = "middle";
    leaf.name = "leaf";

    MSG msg{};
    // Posted and not sent: a sent message goes directly to the window procedure and would never
    // meet PreTranslateMessage.
    leaf.PostMessage(WM_USER + 5);
    ASSERT_TRUE(platform::afx::pump_message(msg));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "middle", "top", "leaf delivered"}));

    log.clear();
    // The walk ends at middle. top isn't asked, and leaf, which was asked first, doesn't receive
    // the message.
    middle.claim = true;
    leaf.PostMessage(WM_USER + 5);
    ASSERT_TRUE(platform::afx::pump_message(msg));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "middle"})) << "a claimed message is not dispatched";
    // Takes the whole tree down while log still exists.
    top.DestroyWindow();
}

// --- The main window ---------------------------------------------------------------------------

TEST(MainWindow, ItsDestructionEndsTheThreadsLoop) {
    CWinApp app;
    CWnd main;
    ASSERT_TRUE(main.SubclassWindow(make_window()));
    // This pointer is what makes a window the main one. Its destruction clears the pointer and
    // posts the quit message.
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    main.DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(main.m_hWnd, nullptr);
    MSG msg{};
    // Removing the message matters beyond this test: a WM_QUIT left in the thread's queue would be
    // found by the next test that looks there.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST(MainWindow, AnOrdinaryWindowPostsNothing) {
    CWinApp app;
    CWnd main, other;
    ASSERT_TRUE(main.SubclassWindow(make_window()));
    ASSERT_TRUE(other.SubclassWindow(make_window()));
    app.m_pMainWnd = &main;
    other.DestroyWindow();
    MSG msg{};
    // Relies on an empty queue, so earlier tests must not leave messages behind.
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(app.m_pMainWnd, &main);
    // Cleared before the window goes. Otherwise its destruction would post WM_QUIT and leave it
    // for later tests on this thread.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

} // namespace

// --- Owner-draw and colour reflection --------------------------------------------------------

namespace {

HBRUSH stock_brush(int index) { return static_cast<HBRUSH>(::GetStockObject(index)); }

class DrawnControl : public CWnd {
public:
    std::vector<std::string> log;
    // Null means "no brush of my own" and sends the request on to the default handling.
    HBRUSH answer = nullptr;

protected:
    // Reached by way of the reflected draw-item entry, which calls this virtual with the parent's
    // structure.
    virtual void DrawItem(LPDRAWITEMSTRUCT dis) { log.push_back("DrawItem " + std::to_string(dis->CtlID)); }
    afx_msg HBRUSH CtlColor(CDC* dc, UINT nCtlColor) {
        log.push_back(std::string("CtlColor ") + (dc ? "dc " : "null ") + std::to_string(nCtlColor));
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DrawnControl, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A parent that answers colour requests itself, without the base class.
class OwnColours : public CWnd {
protected:
    // Doesn't call CWnd::OnCtlColor. The base handler is what offers the request to the control,
    // so the control is never asked.
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return stock_brush(GRAY_BRUSH); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnColours, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

struct ParentAndControl {
    std::unique_ptr<CWnd> parent;
    DrawnControl control;
    // Uses EXPECT because the ASSERT macros return from the function, which a constructor doesn't
    // allow. The control's window comes second, as it needs the parent's handle.
    explicit ParentAndControl(std::unique_ptr<CWnd> p) : parent(std::move(p)) {
        EXPECT_TRUE(parent->SubclassWindow(make_window()));
        EXPECT_TRUE(control.SubclassWindow(make_window(parent->m_hWnd, control_id)));
    }
    // This body runs before any member is destroyed, so both windows end while both objects still
    // exist.
    ~ParentAndControl() { parent->DestroyWindow(); }
    // Plays the part of a control asking its parent for colours. The device context must stay
    // valid until the answer is back, so it is released after the message.
    LRESULT colour(UINT message) {
        const HDC dc = ::GetDC(parent->m_hWnd);
        const LRESULT result = parent->SendMessage(message, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(control.m_hWnd));
        ::ReleaseDC(parent->m_hWnd, dc);
        return result;
    }
};

TEST(OwnerDraw, TheParentHandsTheDrawingToTheControl) {
    ParentAndControl pair(std::make_unique<CWnd>());
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = control_id;
    // The parent chooses the control by this handle.
    dis.hwndItem = pair.control.m_hWnd;
    EXPECT_EQ(pair.parent->SendMessage(WM_DRAWITEM, control_id, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(pair.control.log, (std::vector<std::string>{"DrawItem 1000"}));
}

TEST(ColourReflection, TheControlsBrushAnswersUnlessItIsNull) {
    ParentAndControl pair(std::make_unique<CWnd>());
    const HDC screen = ::GetDC(nullptr);
    // Asks the default procedure directly what it would answer, to have something to compare with
    // when the control declines.
    const HBRUSH fallback = reinterpret_cast<HBRUSH>(::DefWindowProcA(
        pair.parent->m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(screen),
        reinterpret_cast<LPARAM>(pair.control.m_hWnd)));
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(fallback, nullptr) << "the default answer is a brush of its own";

    // NULL_BRUSH is a real brush with a handle that isn't null, so it counts as an answer, unlike
    // the nullptr set further down.
    pair.control.answer = stock_brush(NULL_BRUSH);
    EXPECT_EQ(pair.colour(WM_CTLCOLORBTN), reinterpret_cast<LRESULT>(stock_brush(NULL_BRUSH)));
    pair.control.answer = nullptr;
    EXPECT_EQ(pair.colour(WM_CTLCOLORSTATIC), reinterpret_cast<LRESULT>(fallback));
    // The second number is the message's distance from WM_CTLCOLORMSGBOX (0x132): WM_CTLCOLORBTN
    // is 0x135 and gives 3, WM_CTLCOLORSTATIC is 0x138 and gives 6. The control was asked both
    // times, even when it had no brush.
    EXPECT_EQ(pair.control.log, (std::vector<std::string>{"CtlColor dc 3", "CtlColor dc 6"}));
}

TEST(ColourReflection, AParentThatSkipsTheBaseBlocksIt) {
    ParentAndControl pair(std::make_unique<OwnColours>());
    pair.control.answer = stock_brush(NULL_BRUSH);
    EXPECT_EQ(pair.colour(WM_CTLCOLORBTN), reinterpret_cast<LRESULT>(stock_brush(GRAY_BRUSH)));
    EXPECT_TRUE(pair.control.log.empty());
}

} // namespace

// --- Painting --------------------------------------------------------------------------------

namespace {

class Painted : public CWnd {
public:
    int paints = 0;
    bool had_dc = false;

protected:
    afx_msg void OnPaint() {
        // The constructor begins painting and the destructor ends it. That validates the window;
        // without it the update region would stay and the window would be asked to paint again.
        CPaintDC dc(this);
        ++paints;
        had_dc = dc.m_hDC != nullptr && dc.m_ps.hdc == dc.m_hDC;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Painting, APaintDCValidatesWhatItPainted) {
    Painted wnd;
    ASSERT_TRUE(wnd.SubclassWindow(make_window()));
    // make_window creates hidden windows, which get no paint messages. SW_SHOWNA shows this one
    // without activating it.
    wnd.ShowWindow(SW_SHOWNA);
    wnd.Invalidate();
    // Delivers the paint message at once, so the test needs no message loop.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_TRUE(wnd.had_dc);
    RECT update{};
    EXPECT_FALSE(wnd.GetUpdateRect(&update)) << "nothing is left to paint";
    // With nothing invalid this must send no message, so the count stays at 1.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.paints, 1);
    wnd.DestroyWindow();
}

} // namespace

// --- Threads ---------------------------------------------------------------------------------

namespace {

// The test fills in object and the thread fills in window. The test reads window only after the
// thread has ended, so no lock is needed.
struct ThreadWork {
    CWnd* object = nullptr;
    HWND window = nullptr;
};

DWORD WINAPI make_window_and_end(LPVOID raw) {
    auto* work = static_cast<ThreadWork*>(raw);
    // Made on this thread, so the window belongs to it and is destroyed when the thread ends,
    // whereas the object belongs to the test.
    work->object->SubclassWindow(make_window());
    work->window = work->object->m_hWnd;
    CWnd::FromHandle(make_window());  // a temporary the thread never frees itself
    return 0;
}

TEST(Threads, AnObjectOutlivingItsThreadsWindowIsSafe) {
    auto object = std::make_unique<CWnd>();
    ThreadWork work{object.get()};
    const HANDLE thread = ::CreateThread(nullptr, 0, &make_window_and_end, &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The limit of ten seconds turns a hang into a failure.
    ASSERT_EQ(::WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    ::CloseHandle(thread);
    ASSERT_NE(work.window, nullptr);
    // The thread's windows went with it, silently, as on the platform: the object still names
    // a window that no longer exists, and every call through it fails cleanly.
    EXPECT_FALSE(::IsWindow(work.window));
    EXPECT_EQ(object->m_hWnd, work.window);
    EXPECT_FALSE(object->ShowWindow(SW_SHOW));
    EXPECT_EQ(object->GetStyle(), 0u);
    EXPECT_EQ(CWnd::FromHandlePermanent(work.window), nullptr) << "not in this thread's map";
    // Destroyed here explicitly, to show that the destructor copes with a handle whose window is
    // already gone.
    object.reset();
}

} // namespace

// --- Creation --------------------------------------------------------------------------------

namespace {

using Creation = Fixture;

TEST_F(Creation, CreateExAttachesTheObjectAndSubclassesTheWindow) {
    Subclassed wnd;
    // The window's class has its own procedure, which must remain the one that Default() calls
    // after subclassing.
    ASSERT_TRUE(wnd.CreateEx(0, recording_class(), "made", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // Clears the procedure's log but not the object's, which must still hold what happened during
    // creation.
    original_log().clear();
    wnd.SendMessage(WM_USER + 1, 7, 8);
    // Attached before the first message: the creation-time WM_SIZE already went through the map.
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"PreSubclassWindow", "map size", "map 7 8"}));
    EXPECT_EQ(original_log(), (std::vector<std::string>{"original 1 7 8"})) << "Default reaches the class's procedure";
    // The refused call must not disturb the first window, which is still there to be destroyed
    // below.
    EXPECT_FALSE(wnd.CreateEx(0, recording_class(), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr))
        << "one window per object";
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(Creation, CreateMakesAChildOfTheDefaultClassWhenNoneIsNamed) {
    CWnd parent;
    // A null class name selects the library's own class, here and for the child.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    // WS_CHILD isn't passed; Create adds it. The rectangle gives edges, not sizes: 31 - 1 = 30
    // wide and 12 - 2 = 10 high, which is also the client area because the window has no border.
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(1, 2, 31, 12), &parent, 77));
    EXPECT_TRUE(child.GetStyle() & WS_CHILD);
    EXPECT_EQ(child.GetDlgCtrlID(), 77);
    EXPECT_EQ(child.GetParent(), &parent);
    char name[32] = {};
    ::GetClassNameA(child.m_hWnd, name, sizeof name);
    EXPECT_STREQ(name, "AfxWnd");
    CRect rect;
    child.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 30, 10));
    parent.DestroyWindow();
    // The child was not destroyed by name; its object was emptied when the parent's window took it
    // along.
    EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(Creation, AClassThatDoesNotExistLeavesTheObjectWithoutAWindow) {
    CWnd wnd;
    // The failure leaves no half-attached handle behind, so the same object can be used for the
    // next attempt.
    EXPECT_FALSE(wnd.CreateEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(wnd.Create(nullptr, "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 1)) << "Create makes children only";
}

} // namespace
