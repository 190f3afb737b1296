// Dialogs made from templates: windows, places, fonts and the creation messages.
#include <gtest/gtest.h>

#include <platform/testing.h>
#include <platform/win32.h>

#include "dialogs/probe.h"
#include "dialogs/template_bytes.h"
#include "user/resource/resource_store.h"

using namespace dialog_test;
using platform::testing::Rect;
using platform::testing::Screen;

namespace {

class DialogCreation : public ::testing::Test {
protected:
    // The event and creation data logs are shared by the tests, so both are emptied here;
    // otherwise events from an earlier dialog would spoil the counts and the front() checks.
    void SetUp() override {
        register_probe();
        events().clear();
        creation_data().clear();
    }

    // With no parent given the dialog is a top-level window without an owner. The parameter
    // arrives as the lparam of WM_INITDIALOG.
    HWND create(const Dialog& d, HWND parent = nullptr, LPARAM param = 1) { return create_logged(d, parent, param); }

    Screen screen;
};

// Gives the window's outer rectangle in the parent's client coordinates. A RECT is laid out as two
// POINTs, so mapping two points from the screen (the null window) converts both corners at once.
Rect rect_in(HWND window, HWND parent) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

TEST_F(DialogCreation, ControlsInPixelsAndTemplateOrder) {
    Dialog d;
    d.x = 20;
    d.y = 30;
    d.items = {probe(0, WS_VISIBLE, 10, 10, 50, 14, 1), probe(0, WS_VISIBLE, 5, 30, 20, 8, 2),
               probe(0, WS_VISIBLE, 0, 0, 1, 1, 3)};
    const HWND dialog = create(d);
    ASSERT_TRUE(dialog) << GetLastError();

    RECT client;
    GetClientRect(dialog, &client);
    // The font's base units are 6 by 13 pixels, so x is multiplied by 6/4 and y by 13/8. 100 by 50
    // units give 150 by 81.25, rounded to 81. The size is the client area's; any frame comes on
    // top.
    EXPECT_EQ(Rect(client), Rect(0, 0, 150, 81));
    // Without an owner the template places the client area on the screen.
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // 20 * 6 / 4 = 30, and 30 * 13 / 8 = 48.75, which rounds to 49.
    EXPECT_EQ(origin.x, 30);
    EXPECT_EQ(origin.y, 49);

    // Position and size are rounded separately, then added. For control 2, x is 5 * 6 / 4 = 7.5,
    // so 8, and the width 20 gives 30, so right is 38. Its top is 48.75, so 49, and the height 8
    // gives 13, so bottom is 62.
    const Rect expected[] = {{15, 16, 90, 39}, {8, 49, 38, 62}, {0, 0, 2, 2}};
    HWND child = GetWindow(dialog, GW_CHILD);
    // Walks the children from the top of the Z order, which must be the template's order because
    // Tab and group movement follow it.
    for (int id = 1; id <= 3; ++id, child = GetWindow(child, GW_HWNDNEXT)) {
        ASSERT_TRUE(child);
        EXPECT_EQ(GetDlgCtrlID(child), id);
        EXPECT_EQ(rect_in(child, dialog), expected[id - 1]) << "control " << id;
        // The style keeps a control from sending WM_PARENTNOTIFY to the dialog when it is created,
        // destroyed or clicked.
        EXPECT_TRUE(GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);
    }
    // After three steps there is no sibling left, so the dialog made nothing beyond its items.
    EXPECT_FALSE(child);
    char name[16];
    GetClassNameA(dialog, name, sizeof name);
    EXPECT_STREQ(name, "#32770");
}

// An item whose text is an ordinal (an icon's resource id) names that resource to its control.
TEST_F(DialogCreation, OrdinalTextNamesAResource) {
    Dialog d;
    // The text field holds the number 128 instead of a string. The control receives it as "#128",
    // the usual text form of an integer resource id.
    d.items = {Item{WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 11, 17, 20, 20, 5, ordinal(0x82), ordinal(128), {}}};
    const HWND dialog = create(d);
    ASSERT_TRUE(dialog);
    char text[16];
    GetWindowTextA(GetDlgItem(dialog, 5), text, sizeof text);
    EXPECT_STREQ(text, "#128");
}

TEST_F(DialogCreation, FontGoesToTheDialogThenEachControl) {
    Dialog d;
    d.face = "Tahoma";
    d.items = {probe(0, WS_VISIBLE, 0, 0, 10, 10, 1), probe(0, WS_VISIBLE, 0, 0, 10, 10, 2)};
    const HWND dialog = create(d);
    ASSERT_TRUE(dialog);
    // Asked of the dialog, this is the font it made from the template. The same handle has to
    // appear in each WM_SETFONT below, so the controls share one font and do not own it.
    const auto font = static_cast<WPARAM>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, 0u);
    const std::vector<Event> fonts = events_of(WM_SETFONT);
    // One message for the dialog and one for each of the two controls. The dialog comes first
    // because the controls are created after it has its font.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].window, dialog);
    EXPECT_EQ(fonts[1].window, GetDlgItem(dialog, 1));
    EXPECT_EQ(fonts[2].window, GetDlgItem(dialog, 2));
    for (const Event& e : fonts) {
        EXPECT_EQ(e.wparam, font);
        // FALSE asks for no redraw, which would be wasted while the dialog is still being built.
        EXPECT_EQ(e.lparam, FALSE);
    }
    // 4 by 8 units are exactly one base unit, so the left and top show it directly, 6 and 13, and
    // the right and bottom show it doubled.
    RECT units{4, 8, 8, 16};
    EXPECT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(Rect(units), Rect(6, 13, 12, 26));

    // Without DS_SETFONT nobody gets a font and WM_GETFONT has none.
    events().clear();
    d.style &= ~static_cast<DWORD>(DS_SETFONT);
    const HWND plain = create(d);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(events_of(WM_SETFONT).empty());
    EXPECT_EQ(SendMessageA(plain, WM_GETFONT, 0, 0), 0);
}

// WM_INITDIALOG names the first visible, enabled tab stop; TRUE gives it the focus.
TEST_F(DialogCreation, InitDialogAndFirstFocus) {
    // The same template is run with both answers to WM_INITDIALOG, since only the answer decides
    // who places the focus.
    for (const LPARAM answer : {1, 0}) {
        events().clear();
        Dialog d;
        d.style |= WS_VISIBLE;
        // The first three controls each fail one condition for the first focus, so control 4 is
        // the first to meet them all. Control 5 would qualify too and is there to be told apart
        // from it.
        d.items = {probe(0, WS_VISIBLE, 0, 0, 10, 10, 1),                              // no tab stop
                   probe(0, WS_TABSTOP, 0, 0, 10, 10, 2),                              // hidden
                   probe(0, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0, 0, 10, 10, 3),   // disabled
                   probe(0, WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, 4),
                   probe(0, WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, 5)};
        d.items[0].creation_data = {1, 2, 3};
        // The low bit carries the answer, while 0x100 makes the value distinct enough to show that
        // the parameter arrived unchanged. 0x101 expects the focus on control 4, 0x100 on control
        // 5.
        const HWND dialog = create(d, nullptr, 0x100 | answer);
        ASSERT_TRUE(dialog);
        screen.pump();
        const std::vector<Event> init = events_of(WM_INITDIALOG);
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(reinterpret_cast<HWND>(init[0].wparam), GetDlgItem(dialog, 4));
        EXPECT_EQ(init[0].lparam, 0x100 | answer);
        // The font came first, and the controls existed by then.
        EXPECT_EQ(events().front().message, static_cast<UINT>(WM_SETFONT));
        // FALSE: the focus stays where the procedure put it.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, answer ? 4 : 5));
        // The bytes given to item 1 come out at its creation without any length prefix.
        EXPECT_EQ(creation_data().front(), (std::vector<std::uint8_t>{1, 2, 3}));
        // The first dialog is destroyed before the second turn, so its focus and windows cannot
        // influence the result. The creation data is emptied too, because front() would otherwise
        // still be this turn's entry.
        DestroyWindow(dialog);
        creation_data().clear();
    }
}

TEST_F(DialogCreation, VisibleOnlyWhenTheTemplateSaysSo) {
    Dialog d;
    const HWND hidden = create(d);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));
    // The same description is used again with one bit added, so WS_VISIBLE alone accounts for the
    // difference.
    d.style |= WS_VISIBLE;
    const HWND shown = create(d);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(IsWindowVisible(shown));
}

TEST_F(DialogCreation, ParentsOwnersAndPlaces) {
    Dialog top;
    top.x = 100;
    top.y = 100;
    top.cx = 200;
    top.cy = 150;
    top.style |= WS_VISIBLE;
    // Control 7 is there to be passed as the parent of the popup further down, to show how a child
    // window is replaced by its top-level window.
    top.items = {probe(0, WS_VISIBLE, 0, 0, 50, 50, 7)};
    const HWND main = create(top);
    ASSERT_TRUE(main);

    // A child template becomes a child of the window given, placed in its client area.
    Dialog page;
    // Assigned, not or-ed in, so that no popup bits are left beside WS_CHILD.
    page.style = WS_CHILD | DS_SETFONT;
    page.ex_style = WS_EX_STATICEDGE;
    page.x = 4;
    page.y = 8;
    const HWND child = create(page, main);
    ASSERT_TRUE(child);
    EXPECT_EQ(GetParent(child), main);
    POINT origin{0, 0};
    MapWindowPoints(child, main, &origin, 1);
    // The template places the client area; the static edge lies around it.
    EXPECT_EQ(origin.x, 6);
    // 4 units across are 6 pixels and 8 units down are 13.
    EXPECT_EQ(origin.y, 13);
    RECT frame;
    GetWindowRect(child, &frame);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&frame), 2);
    // The static edge is one pixel wide, so the window starts one pixel before the client area's
    // 6.
    EXPECT_EQ(frame.left, 5);

    // A popup given a child window is owned by that window's top-level window, and placed
    // relative to the owner's client area.
    Dialog popup;
    popup.x = 10;
    popup.y = 8;
    const HWND owned = create(popup, GetDlgItem(main, 7));
    ASSERT_TRUE(owned);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), main);
    // For an owned popup GetParent returns the owner, so it agrees with GW_OWNER although the
    // window is not a child.
    EXPECT_EQ(GetParent(owned), main);
    POINT owned_origin{0, 0}, main_origin{0, 0};
    ClientToScreen(owned, &owned_origin);
    ClientToScreen(main, &main_origin);
    // 10 units are 15 pixels and 8 units are 13. Taking the difference of two client origins keeps
    // the frames of both windows out of the comparison.
    EXPECT_EQ(owned_origin.x - main_origin.x, 15);
    EXPECT_EQ(owned_origin.y - main_origin.y, 13);
}

TEST_F(DialogCreation, CentredOrKeptOnTheScreen) {
    Dialog centred;
    centred.style |= DS_CENTER;
    // With DS_CENTER this position must be ignored: 500 units would put the dialog 750 pixels to
    // the right.
    centred.x = 500;
    const HWND a = create(centred);
    ASSERT_TRUE(a);
    RECT r;
    GetWindowRect(a, &r);
    const SIZE screen_size = screen.size();
    // The sum of left and right is twice the centre, so it is compared with the whole screen
    // width. A difference of 1 remains when the free space is odd and cannot be split evenly.
    EXPECT_LE(std::abs((r.left + r.right) - screen_size.cx), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - screen_size.cy), 1);

    Dialog off;
    // 2000 units are 3000 pixels, past the right edge, and -50 lies above the top. The dialog is
    // moved just far enough to be fully visible, so it touches both edges.
    off.x = 2000;
    off.y = -50;
    const HWND b = create(off);
    ASSERT_TRUE(b);
    GetWindowRect(b, &r);
    EXPECT_EQ(r.right, screen_size.cx);
    EXPECT_EQ(r.top, 0);

    // Moved off again, DM_REPOSITION brings it back.
    SetWindowPos(b, nullptr, -100, screen_size.cy - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(b, DM_REPOSITION, 0, 0);
    GetWindowRect(b, &r);
    // The window had been moved out at the left and the bottom this time, so the other two edges
    // are covered.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, screen_size.cy);
}

TEST_F(DialogCreation, FailuresLeaveNoWindowBehind) {
    // The search is not limited to visible windows, so a half-built dialog left hidden would be
    // counted as well.
    const auto dialogs = [&] { return screen.find_all({.class_name = "#32770"}).size(); };
    Dialog d;
    // The good control comes first on purpose: when the second fails, the dialog and one control
    // already exist and have to be taken down again.
    d.items = {probe(0, WS_VISIBLE, 0, 0, 10, 10, 1),
               Item{WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 5, 5, 2, text("NoSuchClass"), text(""), {}}};
    SetLastError(0);
    EXPECT_FALSE(create(d));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(dialogs(), 0u);

    // With this style a control that cannot be made is skipped, and the dialog is created with the
    // remaining ones.
    d.style |= DS_NOFAILCREATE;
    const HWND tolerant = create(d);
    ASSERT_TRUE(tolerant);
    EXPECT_TRUE(GetDlgItem(tolerant, 1));
    EXPECT_FALSE(GetDlgItem(tolerant, 2));
    // Destroyed here so that the final count of dialogs can be expected to be zero.
    DestroyWindow(tolerant);

    SetLastError(0);
    EXPECT_FALSE(CreateDialogIndirectParamA(nullptr, nullptr, nullptr, &logging_procedure, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // A resource that is not a template, and one that is missing.
    namespace res = platform::user::resources;
    // Five bytes are fewer than any template header needs, so reading must stop with an error and
    // not run past the end.
    const std::uint8_t junk[] = {1, 0, 0xFF, 0xFF, 9};
    res::store().add(res::Key{5, {}}, res::Key{4242, {}}, 0x0409, junk);
    SetLastError(0);
    EXPECT_FALSE(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(4242), nullptr, &logging_procedure, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    // DialogBoxParamA reports failure as -1, because 0 could also be a value passed to EndDialog.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(4242), nullptr, &logging_procedure, 0), -1);
    // Nothing is stored under 4243, so the lookup itself fails. The different error code separates
    // a missing template from a malformed one.
    EXPECT_FALSE(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(4243), nullptr, &logging_procedure, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(dialogs(), 0u);

    // Keeps a handle whose window has been destroyed, to be used below where a live window is
    // expected.
    const HWND gone = create(Dialog{});
    DestroyWindow(gone);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(4242), gone, &logging_procedure, 0), -1);
    EXPECT_FALSE(EndDialog(gone, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    RECT r{};
    EXPECT_FALSE(MapDialogRect(gone, &r));
}

namespace {

// Shows both ways a dialog procedure can answer: through DWLP_MSGRESULT with TRUE as return value,
// or directly through the return value for messages such as WM_CTLCOLORDLG. FALSE leaves the
// message to the default handling.
INT_PTR CALLBACK answering_procedure(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_USER + 5:
        // The result is stored first, and TRUE then tells the dialog to return it. The return
        // value itself would reach the sender only as 1.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 1234);
        return TRUE;
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
    default: return FALSE;
    }
}

} // namespace

// A dialog procedure answers through DWLP_MSGRESULT, except for the messages whose answer is
// its return value.
TEST_F(DialogCreation, DialogProcedureAnswers) {
    const Aligned t(bytes_of(Dialog{}));
    const HWND dialog = CreateDialogIndirectParamA(nullptr, t.get(), nullptr, &answering_procedure, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 5, 0, 0), 1234);
    // The brush has to come back unchanged. Had the result been read from DWLP_MSGRESULT, the
    // sender would not get this handle.
    EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORDLG, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 6, 0, 0), 0);
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(&answering_procedure));
    // DWLP_USER is a slot for the program's own use, so a value written there has to read back as
    // it was.
    SetWindowLongPtrA(dialog, DWLP_USER, 99);
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), 99);
}

// The default id follows DM_SETDEFID, and the buttons' looks follow it.
TEST_F(DialogCreation, DefaultIdMovesTheDefaultLook) {
    Dialog d;
    d.items = {probe(push_probe, WS_VISIBLE, 0, 0, 10, 10, 2), probe(push_probe, WS_VISIBLE, 0, 0, 10, 10, 3)};
    const HWND dialog = create(d, nullptr, 0);
    ASSERT_TRUE(dialog);
    // Neither button is a default one yet, so there is no id and the DC_HASDEFID flag is missing
    // as well.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), 0);
    // Drops what creation logged, so that the styles counted below come from the two DM_SETDEFID
    // messages alone.
    events().clear();
    SendMessageA(dialog, DM_SETDEFID, 2, 0);
    // The id is in the low word and DC_HASDEFID in the high word, which is how a caller tells a
    // real id from none.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(2, DC_HASDEFID));
    SendMessageA(dialog, DM_SETDEFID, 3, 0);
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(3, DC_HASDEFID));
    const std::vector<Event> styles = events_of(BM_SETSTYLE);
    // The first DM_SETDEFID had no earlier default to undo and sends one message, to button 2. The
    // second sends two: button 2 goes back to a plain look before button 3 gets the default one,
    // so two defaults are never shown together.
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0].window, GetDlgItem(dialog, 2));
    EXPECT_EQ(styles[0].wparam, static_cast<WPARAM>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(styles[1].window, GetDlgItem(dialog, 2));
    EXPECT_EQ(styles[1].wparam, static_cast<WPARAM>(BS_PUSHBUTTON));
    EXPECT_EQ(styles[2].window, GetDlgItem(dialog, 3));
    EXPECT_EQ(styles[2].wparam, static_cast<WPARAM>(BS_DEFPUSHBUTTON));
}
