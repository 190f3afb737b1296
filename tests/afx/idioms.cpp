// The class library as the program's controls use it, through real input on the headless
// screen: a hover-style button (owner-drawn from PreSubclassWindow, clicks reflected with the
// _EX form so the parent hears them too), a caption-style button (clicks consumed by
// ON_CONTROL_REFLECT) and the application's help command.
#include <platform/afx.h>
#include <platform/afx/CButton.h>
#include <platform/testing.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using platform::testing::Screen;
using platform::testing::Window;

// The ids also set the layout: push_button places a control at y = 10 + 50 * (id - hover_id), so
// 1000 lands at 10 and 1001 at 60.
constexpr UINT hover_id = 1000;
constexpr UINT caption_id = 1001;

// Like the hover button: becomes owner-drawn when attached, draws itself, lets the parent
// see its clicks, and adds the default-button bit to the dialog code.
class HoverLike : public CButton {
public:
    // Not owned, and must be set before the first click, because the reflected handlers use it
    // without a null check.
    std::vector<std::string>* log = nullptr;
    int draws = 0;

    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++draws;
        ::FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }

protected:
    void PreSubclassWindow() override {
        // Must come before ModifyStyle: the button type sits in the low five style bits, and the
        // next line overwrites them with BS_OWNERDRAW, after which the default state could no
        // longer be read from the window.
        m_bDefault = (GetStyle() & 0x1F) == BS_DEFPUSHBUTTON;
        ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED);
        CButton::PreSubclassWindow();
    }
    afx_msg BOOL OnReflectClicked() {
        log->push_back("hover reflected");
        // FALSE marks the click as not consumed, so the notification goes on to the parent's own
        // map.
        return FALSE;
    }
    // The style no longer says whether this is the default button, so the dialog code is built
    // from the remembered flag.
    afx_msg UINT OnGetDlgCode() { return CButton::OnGetDlgCode() | (m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); }
    afx_msg HBRUSH CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }
    // Changing the style would normally replace the button type and end owner drawing. The handler
    // keeps the requested default state in m_bDefault and passes on the request with its low five
    // bits replaced: BS_PUSHBUTTON (0) arrives as BS_OWNERDRAW (0x0B).
    afx_msg LRESULT OnBmSetStyle(WPARAM wParam, LPARAM lParam) {
        m_bDefault = (wParam & 0x1F) == BS_DEFPUSHBUTTON;
        return DefWindowProc(BM_SETSTYLE, (wParam & ~0x1Fu) | BS_OWNERDRAW, lParam);
    }
    afx_msg void OnKillFocus(CWnd* pNewWnd) { CButton::OnKillFocus(pNewWnd); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) { CButton::OnMouseMove(nFlags, point); }
    DECLARE_MESSAGE_MAP()

private:
    // Holds what the window style loses on becoming owner-drawn; set at attachment and on each
    // BM_SETSTYLE.
    BOOL m_bDefault = FALSE;
};

BEGIN_MESSAGE_MAP(HoverLike, CButton)
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectClicked)
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(BM_SETSTYLE, OnBmSetStyle)
END_MESSAGE_MAP()

// Like the pane caption: its own reflected entry comes first and consumes the click.
class CaptionLike : public HoverLike {
protected:
    // Returns nothing, so unlike the _EX handler it cannot let the click through: neither the
    // inherited reflected entry nor the parent sees it.
    afx_msg void OnClicked() { log->push_back("caption reflected"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CaptionLike, HoverLike)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class Page : public CWnd {
public:
    // Both buttons and the page append here, so the order of the entries is the order in which the
    // handlers ran.
    std::vector<std::string> log;

protected:
    afx_msg void OnHover() { log.push_back("page hover"); }
    // Present so that a caption click leaking through to the parent would show up in the log.
    afx_msg void OnCaption() { log.push_back("page caption"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CWnd)
    ON_BN_CLICKED(hover_id, OnHover)
    ON_BN_CLICKED(caption_id, OnCaption)
END_MESSAGE_MAP()

HWND push_button(const Page& page, const char* text, UINT id, DWORD type) {
    // Returns a bare window; the caller attaches an object to it or uses it as it is. The id
    // travels in the menu parameter, as is usual for child windows.
    return ::CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, 10,
                             10 + 50 * static_cast<int>(id - hover_id), 120, 40, page.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// Members are destroyed in reverse order, so the buttons go before the page that owns their log.
struct Controls {
    Page page;
    HoverLike hover;
    CaptionLike caption;
    Controls() {
        EXPECT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        // Created as the default button, so attachment has to carry that state into m_bDefault;
        // the caption starts as an ordinary one.
        EXPECT_TRUE(hover.SubclassWindow(push_button(page, "Hover", hover_id, BS_DEFPUSHBUTTON)));
        EXPECT_TRUE(caption.SubclassWindow(push_button(page, "Caption", caption_id, BS_PUSHBUTTON)));
        hover.log = caption.log = &page.log;
    }
};

TEST(Idioms, ReflectedClicksReachTheParentOnlyFromTheExForm) {
    Screen screen;
    Controls c;
    // Real mouse input at the button's centre, so the click takes the full path: button,
    // notification to the page, reflection to the control, then back to the page if not consumed.
    screen.mouse().click_at(Window(c.hover.m_hWnd).centre());
    screen.pump();
    EXPECT_EQ(c.page.log, (std::vector<std::string>{"hover reflected", "page hover"}));

    // Cleared so that the next comparison sees the caption's click alone.
    c.page.log.clear();
    screen.mouse().click_at(Window(c.caption.m_hWnd).centre());
    screen.pump();
    EXPECT_EQ(c.page.log, (std::vector<std::string>{"caption reflected"}))
        << "the derived map's entry comes first and consumes the click";
}

TEST(Idioms, AButtonMadeOwnerDrawnWhenAttachedDrawsItself) {
    Screen screen;
    Controls c;
    EXPECT_EQ(c.hover.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    // Painting arrives through messages, so the test waits for the first draw before it reads a
    // pixel.
    ASSERT_TRUE(screen.wait_until([&] { return c.hover.draws > 0; }));
    EXPECT_EQ(Window(c.hover.m_hWnd).pixel(5, 5), RGB(0, 0, 0)) << "the control's own painting is on screen";

    const auto code = static_cast<UINT>(c.hover.SendMessage(WM_GETDLGCODE));
    EXPECT_TRUE(code & DLGC_DEFPUSHBUTTON);
    // Asks for an ordinary push button: the type must stay owner-drawn while the dialog code
    // changes from default to non-default.
    c.hover.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(c.hover.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW)) << "stays owner-drawn";
    EXPECT_TRUE(static_cast<UINT>(c.hover.SendMessage(WM_GETDLGCODE)) & DLGC_UNDEFPUSHBUTTON);
}

// Like the page dialog pinning its controls: the names without A, as an ANSI program calls them.
TEST(Idioms, ButtonsOtherThanPushButtonsGetClipSiblingsByClassNameAndStyle) {
    Screen screen;
    Page page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    const HWND push = push_button(page, "Push", hover_id, BS_PUSHBUTTON);
    const HWND check = push_button(page, "Check", caption_id, BS_AUTOCHECKBOX);
    // SS_BLACKFRAME is 7, so this control passes the style test below and only its class name
    // keeps it out.
    const HWND label = ::CreateWindowEx(0, "STATIC", "label", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 10, 150,
                                        80, 20, page.m_hWnd, nullptr, nullptr, nullptr);
    for (HWND control : {push, check, label}) {
        char name[260];
        ASSERT_GT(::GetClassName(control, name, 260), 0);
        // The case of the reported class name need not match the one used at creation, so it is
        // folded before comparing. The cast to unsigned char is needed because toupper is
        // undefined for negative values.
        for (char* c = name; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        const LONG style = ::GetWindowLong(control, GWL_STYLE);
        // The low three bits are 0 for the push button and 3 for the check box, so only the latter
        // qualifies; OR keeps its other style bits.
        if (std::string(name) == "BUTTON" && (style & 7) != 0)
            ::SetWindowLong(control, GWL_STYLE, style | WS_CLIPSIBLINGS);
    }
    EXPECT_FALSE(::GetWindowLong(push, GWL_STYLE) & WS_CLIPSIBLINGS);
    EXPECT_TRUE(::GetWindowLong(check, GWL_STYLE) & WS_CLIPSIBLINGS);
    EXPECT_FALSE(::GetWindowLong(label, GWL_STYLE) & WS_CLIPSIBLINGS) << "a static whose low style bits are set";
}

// Adds nothing but a map, so any difference from a plain CWinApp comes from its single entry.
class HelpfulApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpfulApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

TEST(Idioms, TheApplicationsMapRoutesHelpToTheBaseHandler) {
    HelpfulApp app;
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr));
    // A neighbouring id has no entry, which shows that the map matches the exact command.
    EXPECT_FALSE(app.OnCmdMsg(ID_HELP + 1, CN_COMMAND, nullptr, nullptr));
    CWinApp plain;
    EXPECT_FALSE(plain.OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr)) << "only a map that routes it";
}

} // namespace
