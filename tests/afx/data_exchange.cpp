// Dialog data exchange: DDX_Control attaches a control to its member once, running the
// member's PreSubclassWindow before the member's map sees anything; a missing control fails
// the exchange.
#include <platform/afx/CDataExchange.h>
#include <platform/afx/CWnd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The child window is created with this id; no child gets missing_id, so looking that one up must
// fail.
constexpr int frame_id = 1000;
constexpr int missing_id = 1234;

class Frame : public CWnd {
public:
    int subclassed = 0;
    bool attached_first = false;       // PreSubclassWindow found the object in the map
    bool own_procedure_still = false;  // and the window not yet on AfxWndProc

protected:
    // Only records what it sees, because both facts hold just for the moment of attachment and
    // cannot be checked afterwards.
    void PreSubclassWindow() override {
        ++subclassed;
        attached_first = FromHandlePermanent(m_hWnd) == this;
        own_procedure_still = ::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&AfxWndProc);
    }
    // Answers 1 because default handling of WM_USER gives 0, so the reply shows whether the map
    // was reached.
    afx_msg LRESULT OnQuery(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
    ON_MESSAGE(WM_USER, OnQuery)
END_MESSAGE_MAP()

class Owner : public CWnd {
public:
    Frame frame;
    bool ask_for_missing = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Comes before the missing control, so frame is already attached when that exchange fails.
        DDX_Control(pDX, frame_id, frame);
        if (ask_for_missing) {
            CWnd other;
            DDX_Control(pDX, missing_id, other);
        }
    }
};

// An owner with one plain Static child, not yet attached to the frame member.
struct Windows {
    Owner owner;
    HWND frame_window = nullptr;
    Windows() {
        // EXPECT rather than ASSERT, since a fatal assertion returns a value-less return, which a
        // constructor does not allow.
        EXPECT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        frame_window = ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner.m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(frame_id)), nullptr, nullptr);
    }
    // Runs before the members are destroyed, so frame still exists while its child window goes
    // down with the owner.
    ~Windows() { owner.DestroyWindow(); }
};

TEST(DataExchange, DdxControlSubclassesOnItsFirstCallOnly) {
    Windows w;
    ASSERT_TRUE(w.owner.UpdateData(FALSE));
    EXPECT_EQ(w.owner.frame.m_hWnd, w.frame_window);
    EXPECT_EQ(CWnd::FromHandlePermanent(w.frame_window), &w.owner.frame);
    EXPECT_TRUE(w.owner.frame.attached_first);
    EXPECT_TRUE(w.owner.frame.own_procedure_still);
    EXPECT_EQ(w.owner.frame.SendMessage(WM_USER), 1) << "the member's map serves the control";

    // Both directions run the same DDX_Control call again; the count stays at 1 because the member
    // already has its window.
    ASSERT_TRUE(w.owner.UpdateData(TRUE));
    ASSERT_TRUE(w.owner.UpdateData(FALSE));
    EXPECT_EQ(w.owner.frame.subclassed, 1);
}

TEST(DataExchange, AMissingControlFailsTheExchange) {
    Windows w;
    w.owner.ask_for_missing = true;
    // The failure comes back as a false result from UpdateData, not as an exception reaching the
    // test.
    EXPECT_FALSE(w.owner.UpdateData(FALSE));
    EXPECT_EQ(w.owner.frame.m_hWnd, w.frame_window) << "what came before the failure stays done";
}

} // namespace
