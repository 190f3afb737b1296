// CDialog, modal and modeless, and AfxMessageBox.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <platform/afx.h>
#include <platform/afx/CDataExchange.h>
#include <platform/testing.h>

#include "dialogs/probe.h"
#include "user/resource/resource_store.h"

using namespace dialog_test;
using platform::testing::MessageBoxWindow;
using platform::testing::Screen;
using platform::testing::Window;

namespace {

// The dialogs in this file come from the resource store under these ids. add_templates registers
// all of them, so an id it does not list, such as the 9999 and 5199 used below, stands for a
// missing template.
constexpr UINT main_id = 5101;     // a modal dialog with OK, Cancel and a frame control
constexpr UINT page_id = 5102;     // a child page with two buttons
constexpr UINT visible_id = 5103;  // a modeless popup that shows itself
// Every control built with this style is a tab stop. The frame control spells its style out
// instead, because it must be skipped by Tab.
constexpr DWORD tab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Serialises the description and stores it as a dialog resource (type 5 is RT_DIALOG) in US
// English, so that code asking for the id alone finds it like a template linked into a program.
void add_template(UINT id, const Dialog& d) {
    namespace res = platform::user::resources;
    res::store().add(res::Key{5, {}}, res::Key{static_cast<WORD>(id), {}}, 0x0409, bytes_of(d));
}

void add_templates() {
    // SetUp calls this before each test, but the initialiser of a function's static runs once per
    // process, so each id is added to the store a single time.
    static const bool added = [] {
        Dialog modal;
        modal.cx = 150;
        modal.cy = 80;
        modal.caption = "Modal";
        // The class ordinals are the standard ones of dialog templates: 0x80 is a button and 0x82
        // a static. OK carries BS_DEFPUSHBUTTON, which is what lets the Return key end the dialog
        // in the tests.
        modal.items = {Item{tab | BS_DEFPUSHBUTTON, 0, 0, 10, 50, 50, 14, IDOK, ordinal(0x80), text("OK"), {}},
                       Item{tab, 0, 0, 70, 50, 50, 14, IDCANCEL, ordinal(0x80), text("Cancel"), {}},
                       Item{tab, 0, 0, 10, 10, 50, 14, ID_HELP, ordinal(0x80), text("&Help"), {}},
                       Item{WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 0, 70, 10, 50, 30, 1000, ordinal(0x82), text(""), {}}};
        add_template(main_id, modal);

        Dialog page;
        // Assigned rather than or-ed in: a page must be a child, without popup or caption bits.
        // WS_VISIBLE is left out too, so a page stays hidden until somebody shows it.
        page.style = WS_CHILD | DS_SETFONT;
        page.face = "Tahoma";
        page.cx = 100;
        page.cy = 60;
        page.items = {Item{tab, 0, 0, 7, 7, 80, 14, 1000, ordinal(0x80), text("&One"), {}},
                      Item{tab, 0, 0, 7, 27, 80, 14, 1002, ordinal(0x80), text("&Two"), {}}};
        add_template(page_id, page);

        Dialog shown;
        shown.style |= WS_VISIBLE;
        shown.face = "Tahoma";
        shown.caption = "Shown";
        add_template(visible_id, shown);
        return true;
    }();
    (void)added;
}

// Counts its attachment, as the program's controls do in PreSubclassWindow.
class Control : public CWnd {
public:
    // Goes up each time a window is attached to this object, so a second attachment during a later
    // exchange would show as 2.
    int attached = 0;
    void PreSubclassWindow() override { ++attached; }
};

// A modal dialog that records what CDialog does to it. OnInitDialog and DoDataExchange note their
// calls and then do the usual work, so the tests can compare counts and directions after DoModal
// has returned, when the window is gone.
class ModalDialog : public CDialog {
public:
    explicit ModalDialog(CWnd* parent = nullptr) : CDialog(main_id, parent) {}

    Control frame;
    // One entry per exchange, in order: FALSE when data goes to the controls, TRUE when it is read
    // back and validated.
    std::vector<BOOL> exchanges;
    int init_calls = 0;
    RECT rect_after_init{};
    // When not zero, OnInitDialog ends the dialog with this value; zero lets it run normally.
    int end_in_init = 0;

    BOOL OnInitDialog() override {
        ++init_calls;
        // The base call performs the first data exchange, which attaches frame to its control. It
        // has to come before EndDialog so that a dialog ended here has still been fully
        // initialised.
        const BOOL result = CDialog::OnInitDialog();
        if (end_in_init) EndDialog(end_in_init);
        return result;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        exchanges.push_back(pDX->m_bSaveAndValidate);
        // This runs in both directions, but DDX_Control subclasses only while frame has no window.
        // The exchange on OK therefore leaves the existing attachment alone.
        DDX_Control(pDX, 1000, frame);
    }
};

class Page : public CDialog {
public:
    int cancels = 0;
    int ones = 0;

protected:
    // Counts without calling the base, whose OnCancel would end the dialog and hide the page. OnOK
    // is empty for the same reason: a page must not close itself on Return.
    void OnCancel() override { ++cancels; }
    void OnOK() override {}
    afx_msg void OnOne() { ++ones; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CDialog)
    ON_BN_CLICKED(1000, OnOne)
END_MESSAGE_MAP()

// Records the dialog's own creation messages as its map receives them.
class CreationLog : public CDialog {
public:
    std::vector<std::string> seen;

    BOOL OnInitDialog() override {
        seen.push_back("OnInitDialog");
        return CDialog::OnInitDialog();
    }

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs) {
        seen.push_back("WM_NCCREATE");
        // The result has to be passed on, since FALSE from WM_NCCREATE makes the window's creation
        // fail. In the same way -1 from OnCreate would destroy it.
        return CDialog::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        seen.push_back("WM_CREATE");
        return CDialog::OnCreate(cs);
    }
    afx_msg LRESULT OnSetFont(WPARAM, LPARAM) {
        seen.push_back("WM_SETFONT");
        // Hands the current message on with its own parameters, so the dialog still takes the font
        // after it has been logged.
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CreationLog, CDialog)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

class HelpApp : public CWinApp {
public:
    // Raised by the handler inside DoModal's message loop and polled by the test's script
    // meanwhile. Being atomic, it can be read correctly even if the two run on different threads.
    std::atomic<int> helps{0};
    afx_msg void OnHelpCommand() { ++helps; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelpCommand)
END_MESSAGE_MAP()

class MainWindow : public CWnd {
public:
    MainWindow() {
        // Visible and at a known place: 600 by 450 at (100, 100) puts its centre at (400, 325),
        // which the centring test compares against.
        CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 450, nullptr, nullptr);
    }
};

class CDialogs : public ::testing::Test {
protected:
    // Only the templates are shared between tests. The application object and the screen are
    // fixture members, so each test gets new ones.
    void SetUp() override { add_templates(); }

    // Runs DoModal while `script` plays the person on the dialog captioned "Modal".
    int run(ModalDialog& dialog, const std::function<void(Window)>& script) {
        // DoModal blocks, so run_modal takes two callables, the blocking call and the script that
        // acts on the dialog meanwhile. The ASSERT sits in the second one because it returns from
        // a void function, which run itself is not.
        int result = 0;
        EXPECT_TRUE(screen.run_modal([&] { result = dialog.DoModal(); },
                                     [&] {
                                         Window shown;
                                         ASSERT_TRUE(screen.wait_until([&] {
                                             // Matching only a visible window makes the script
                                             // wait until the dialog is on screen. Its template is
                                             // hidden, so by then OnInitDialog has run and the
                                             // controls are attached.
                                             shown = screen.find({.class_name = "#32770", .text = "Modal", .visible_only = true});
                                             return bool(shown);
                                         }));
                                         script(shown);
                                     }));
        return result;
    }

    HelpApp app;
    Screen screen;
};

} // namespace

TEST_F(CDialogs, DoModalExchangesDataAndEndsWithOk) {
    ModalDialog dialog;
    const int result = run(dialog, [&](Window shown) {
        EXPECT_EQ(dialog.m_hWnd, shown.handle());
        EXPECT_EQ(dialog.frame.m_hWnd, shown.item(1000).handle());
        // Return presses the default button, OK. OnOK then makes the saving exchange and ends the
        // dialog with IDOK.
        screen.keyboard().tap(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.init_calls, 1);
    // FALSE comes from OnInitDialog and TRUE from OnOK. A missing or repeated exchange would
    // change the length of the vector.
    EXPECT_EQ(dialog.exchanges, (std::vector<BOOL>{FALSE, TRUE}));
    // The control was attached once, on the first exchange.
    EXPECT_EQ(dialog.frame.attached, 1);
    // DoModal destroys the window before it returns, and both the dialog object and its control
    // must have let go of their handles by then.
    EXPECT_FALSE(dialog.m_hWnd);
    EXPECT_FALSE(dialog.frame.m_hWnd);
}

// Escape, and Alt+F4 (the close box's command): the keys go back to the owner once the dialog
// has gone.
TEST_F(CDialogs, EscapeAndTheCloseCommandCancel) {
    MainWindow main;
    for (const bool alt_f4 : {false, true}) {
        // A new object for each turn, so exchanges starts empty and the check below sees one run
        // only.
        ModalDialog dialog(&main);
        const int result = run(dialog, [&](Window) {
            if (alt_f4) {
                screen.keyboard().chord({VK_MENU, VK_F4});
            } else {
                screen.keyboard().tap(VK_ESCAPE);
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        // Cancelling must not read the controls back: the single entry is the one from
        // OnInitDialog.
        EXPECT_EQ(dialog.exchanges, std::vector<BOOL>{FALSE});
    }
}

// Alt released after Alt+F4 closed the thread's only window reaches no window, but the thread
// still takes it: Alt is not left down for the next window's keys.
TEST_F(CDialogs, AltReleasedAfterTheLastWindowClosedIsNotLeftDown) {
    ModalDialog dialog;
    const int result = run(dialog, [&](Window shown) {
        screen.keyboard().press(VK_MENU);
        screen.keyboard().tap(VK_F4);
        // The release has to wait until the window has gone. Sent earlier, it would reach the
        // dialog and the case under test would not arise.
        ASSERT_TRUE(screen.wait_until([&] { return !shown.exists(); }));
        screen.keyboard().release(VK_MENU);
    });
    EXPECT_EQ(result, IDCANCEL);
    // GetKeyState follows the messages the thread has taken from its queue, so the queue is
    // drained before each look. Bit 0x8000 is set while the key is down.
    EXPECT_TRUE(screen.wait_until([] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        return !(GetKeyState(VK_MENU) & 0x8000);
    }));
}

// With no parent the main window owns the dialog: disabled meanwhile, active again afterwards.
TEST_F(CDialogs, MainWindowOwnsAndWaits) {
    MainWindow main;
    ASSERT_TRUE(main.m_hWnd);
    // The dialog below is built without a parent, so DoModal has to find its owner through the
    // application's main window.
    app.m_pMainWnd = &main;
    ModalDialog dialog;
    const int result = run(dialog, [&](Window shown) {
        EXPECT_EQ(shown.owner().handle(), main.m_hWnd);
        EXPECT_FALSE(IsWindowEnabled(main.m_hWnd));
        // Hidden in its template, the dialog was centred over its owner.
        RECT owner_rect;
        GetWindowRect(main.m_hWnd, &owner_rect);
        // With the main window at 100 to 700 across, the expected x is (100 + 700) / 2 = 400. One
        // pixel is allowed because halving an odd size rounds.
        EXPECT_LE(std::abs(shown.centre().x - (owner_rect.left + owner_rect.right) / 2), 1);
        EXPECT_LE(std::abs(shown.centre().y - (owner_rect.top + owner_rect.bottom) / 2), 1);
        screen.keyboard().tap(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    // A disabled window cannot become active by itself, so this holds only if the owner is enabled
    // again in time to take over from the closing dialog.
    EXPECT_EQ(GetActiveWindow(), main.m_hWnd);
    // main is a local and app a fixture member that outlives it, so the pointer is cleared before
    // main is destroyed.
    app.m_pMainWnd = nullptr;
}

TEST_F(CDialogs, EndedInOnInitDialogOrNeverMade) {
    ModalDialog ended;
    ended.end_in_init = 77;
    // No script runs here: the dialog has to end by itself, and DoModal has to return the value
    // given to EndDialog although its loop was never needed.
    EXPECT_EQ(ended.DoModal(), 77);
    EXPECT_FALSE(ended.m_hWnd);

    CDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);

    // A pending WM_QUIT ends the loop at once and stays for the loop outside.
    PostQuitMessage(4);
    // The quit message is already queued when this dialog starts, and nobody presses a key, so
    // DoModal returns only if its loop notices it.
    ModalDialog quitting;
    EXPECT_EQ(quitting.DoModal(), -1);
    MSG msg;
    // The filter takes WM_QUIT alone, which proves it is still there and also removes it, so it
    // cannot end a loop in a later test.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(CDialogs, UnhandledCommandsReachTheApplication) {
    ModalDialog dialog;
    run(dialog, [&](Window shown) {
        // The click sends WM_COMMAND with ID_HELP to the dialog. Neither ModalDialog nor its base
        // handles it, so it travels on to the application. BN_CLICKED is 0, the same code
        // ON_COMMAND entries match.
        screen.mouse().click_at(shown.item(ID_HELP).centre());
        // Escape must wait for the command, otherwise the dialog could close before the click is
        // handled.
        EXPECT_TRUE(screen.wait_until([&] { return app.helps == 1; }));
        screen.keyboard().tap(VK_ESCAPE);
    });
    EXPECT_EQ(app.helps, 1);
}

TEST_F(CDialogs, ModelessShowsOnlyWhatItsTemplateShows) {
    MainWindow main;
    CDialog hidden(page_id);
    ASSERT_TRUE(hidden.Create(page_id, &main));
    EXPECT_EQ(GetParent(hidden.m_hWnd), main.m_hWnd);
    EXPECT_FALSE(hidden.IsWindowVisible());

    CDialog shown;
    ASSERT_TRUE(shown.Create(visible_id, &main));
    EXPECT_TRUE(shown.IsWindowVisible());
    // The template's font is the dialog's.
    const auto font = reinterpret_cast<HFONT>(shown.SendMessage(WM_GETFONT));
    LOGFONTA logical{};
    ASSERT_TRUE(GetObjectA(font, sizeof logical, &logical));
    EXPECT_STREQ(logical.lfFaceName, "Tahoma");
    // A negative height gives the size of the characters rather than of the line. An 8 point font
    // at 96 dots per inch gives 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(logical.lfHeight, -11);

    // EndDialog only hides a modeless dialog.
    shown.EndDialog(IDOK);
    EXPECT_FALSE(shown.IsWindowVisible());
    EXPECT_TRUE(IsWindow(shown.m_hWnd));
    // EndDialog left the window alive, so the caller of Create has to destroy it.
    EXPECT_TRUE(shown.DestroyWindow());
}

// The same dialogs from templates in memory: CreateIndirect for a modeless one, and
// InitModalIndirect before DoModal for a modal one.
TEST_F(CDialogs, TemplatesInMemoryMakeTheSameDialogs) {
    MainWindow main;
    Dialog shown;
    shown.style |= WS_VISIBLE;
    shown.caption = "Shown";
    shown.items = {Item{tab, 0, 0, 7, 7, 50, 14, IDOK, ordinal(0x80), text("OK"), {}}};
    // Dialog templates have to start on a DWORD boundary, hence the wrapper around the bytes. It
    // is a named local so that the memory lasts through the call.
    const Aligned modeless_template(bytes_of(shown));
    CDialog modeless;
    ASSERT_TRUE(modeless.CreateIndirect(modeless_template.get(), &main));
    EXPECT_TRUE(modeless.IsWindowVisible());
    // The template is a popup, so main becomes its owner, not its parent as it does for the page
    // template.
    EXPECT_EQ(GetWindow(modeless.m_hWnd, GW_OWNER), main.m_hWnd);
    EXPECT_TRUE(modeless.GetDlgItem(IDOK));
    EXPECT_TRUE(modeless.DestroyWindow());

    Dialog modal;
    modal.caption = "Modal";
    modal.cx = 120;
    modal.cy = 60;
    modal.items = {Item{tab | BS_DEFPUSHBUTTON, 0, 0, 10, 30, 50, 14, IDOK, ordinal(0x80), text("OK"), {}}};
    const Aligned modal_template(bytes_of(modal));
    CDialog dialog;
    // This makes no window yet; DoModal does. modal_template therefore stays in scope until after
    // that call.
    ASSERT_TRUE(dialog.InitModalIndirect(modal_template.get(), &main));
    int result = 0;
    // Written out because run takes a ModalDialog, and this is a plain CDialog without the
    // recording members.
    EXPECT_TRUE(screen.run_modal([&] { result = dialog.DoModal(); }, [&] {
        Window box;
        ASSERT_TRUE(screen.wait_until([&] {
            box = screen.find({.class_name = "#32770", .text = "Modal", .visible_only = true});
            return bool(box);
        }));
        EXPECT_FALSE(IsWindowEnabled(main.m_hWnd)) << "modal to its owner";
        screen.mouse().click_at(box.item(IDOK).centre());
    }));
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
}

TEST_F(CDialogs, TheMapSeesTheDialogFromItsFirstMessage) {
    MainWindow main;
    CreationLog dialog;
    ASSERT_TRUE(dialog.Create(visible_id, &main));
    // WM_NCCREATE can be seen only if the object is attached while the window is being created;
    // attaching it after Create returned would miss the first three entries.
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_SETFONT", "OnInitDialog"}));
    EXPECT_TRUE(dialog.DestroyWindow());

    // A template that cannot be made leaves the object unattached and the next window alone.
    CreationLog broken;
    EXPECT_FALSE(broken.Create(MAKEINTRESOURCEA(5199), &main));
    EXPECT_EQ(broken.m_hWnd, nullptr);
    CWnd next;
    // If the failed Create had left its creation hook waiting, this window would be attached to
    // broken, and broken.seen would no longer be empty.
    ASSERT_TRUE(next.CreateEx(0, nullptr, "Next", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(next.m_hWnd), &next);
    EXPECT_TRUE(broken.seen.empty());
    next.DestroyWindow();
}

// A page inside a dialog handles its own keys: Tab moves between its buttons, Escape reaches
// its OnCancel and the page stays.
TEST_F(CDialogs, PagesHandleTheirOwnKeys) {
    Dialog outer;
    outer.style |= WS_VISIBLE;
    outer.cx = 200;
    outer.cy = 120;
    const HWND host = create_logged(outer);
    ASSERT_TRUE(host);
    Page page;
    // host was made without a CDialog, so FromHandle supplies a CWnd for it. The page is the only
    // dialog object involved, and the keys can reach OnCancel only through it.
    ASSERT_TRUE(page.Create(page_id, CWnd::FromHandle(host)));
    page.ShowWindow(SW_SHOW);
    // The page was shown first because a hidden control is no place for the focus. Tab then moves
    // from 1000 to 1002, the next tab stop in the template.
    page.GotoDlgCtrl(page.GetDlgItem(1000));
    screen.pump();
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1000);
    screen.keyboard().tap(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1002);
    screen.keyboard().tap(VK_ESCAPE);
    EXPECT_EQ(page.cancels, 1);
    EXPECT_TRUE(page.IsWindowVisible());
    // The focus is on the second button now, so it is the mnemonic in "&One" that presses the
    // first, and the map turns the click into OnOne.
    screen.keyboard().chord({VK_MENU, 'O'});
    EXPECT_EQ(page.ones, 1);
}

TEST_F(CDialogs, AfxMessageBoxSpeaksForTheApplication) {
    MainWindow main;
    app.m_pMainWnd = &main;
    free(const_cast<char*>(app.m_pszAppName));
    // The name is replaced with a strdup copy so that it can be released with free, like the one
    // just freed.
    app.m_pszAppName = strdup("Tandro Test App");
    int answer = 0;
    EXPECT_TRUE(screen.run_modal([&] { answer = AfxMessageBox("Out of memory.", MB_OK); },
                                 [&] {
                                     const MessageBoxWindow box = screen.wait_for_message_box("Tandro Test App");
                                     ASSERT_TRUE(box);
                                     EXPECT_EQ(box.owner().handle(), main.m_hWnd);
                                     // MB_OK names no icon, so finding the icon control shows that
                                     // AfxMessageBox chose one itself.
                                     EXPECT_TRUE(box.item(20));  // the exclamation icon it was given
                                     box.press(IDOK);
                                 }));
    EXPECT_EQ(answer, IDOK);
    app.m_pMainWnd = nullptr;
}
