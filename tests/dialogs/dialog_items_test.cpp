// The calls that reach a dialog's controls by id.
#include <gtest/gtest.h>

#include <platform/testing.h>
#include <platform/win32.h>

#include "dialogs/probe.h"

using namespace dialog_test;
using platform::testing::Screen;

namespace {

// Builds a dialog with a label (id 10) and an automatic check box (id 11), then works both through
// the calls that take a dialog and a control id. Each test makes its own dialog from this
// template, so text and check state do not carry over between them. Id 99 is in no template item
// and plays the missing control, for which the calls must report failure through their return
// value.
Dialog items_dialog() {
    Dialog d;
    d.items = {Item{WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, 40, 8, 10, ordinal(0x82), text("label"), {}},
               Item{WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 0, 10, 40, 10, 11, ordinal(0x80), text("check"), {}}};
    return d;
}

} // namespace

TEST(DialogItems, TextAndNumbersById) {
    Screen screen;
    const HWND dialog = create_logged(items_dialog());
    ASSERT_TRUE(dialog);
    char buffer[32];
    EXPECT_TRUE(SetDlgItemTextA(dialog, 10, "changed"));
    EXPECT_EQ(GetDlgItemTextA(dialog, 10, buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "changed");
    // The buffer still holds "changed" here, so the empty string below shows that the failed call
    // wrote a terminator.
    EXPECT_EQ(GetDlgItemTextA(dialog, 99, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(SetDlgItemTextA(dialog, 99, "x"));

    struct Case {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL translated;
    };
    // Leading blanks are skipped and a minus counts only when signed. Trailing letters, empty text
    // and overflow all give 0 with translated FALSE: 4294967295 is the last unsigned value that
    // fits, and 2147483648 is one past the signed maximum.
    const Case cases[] = {{"42", FALSE, 42, TRUE},          {"  -7", TRUE, static_cast<UINT>(-7), TRUE},
                          {"-7", FALSE, 0, FALSE},          {"12abc", TRUE, 0, FALSE},
                          {"", TRUE, 0, FALSE},             {"4294967295", FALSE, 4294967295u, TRUE},
                          {"4294967296", FALSE, 0, FALSE},  {"2147483648", TRUE, 0, FALSE}};
    for (const Case& c : cases) {
        SetDlgItemTextA(dialog, 10, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the check.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, c.is_signed), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    EXPECT_TRUE(SetDlgItemInt(dialog, 10, static_cast<UINT>(-12), TRUE));
    EXPECT_EQ(GetDlgItemTextA(dialog, 10, buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "-12");
    // The same bits read as unsigned: 4294967296 - 12 = 4294967284.
    EXPECT_TRUE(SetDlgItemInt(dialog, 10, static_cast<UINT>(-12), FALSE));
    GetDlgItemTextA(dialog, 10, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "4294967284");
}

TEST(DialogItems, ButtonsAndMessagesById) {
    Screen screen;
    const HWND dialog = create_logged(items_dialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 11), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_TRUE(CheckDlgButton(dialog, 11, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 11), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessageA(dialog, 11, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(CheckDlgButton(dialog, 99, BST_CHECKED));
    // 0 is also BST_UNCHECKED, so this reply alone cannot tell a missing control from an unchecked
    // box.
    EXPECT_EQ(SendDlgItemMessageA(dialog, 99, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 10, WM_GETTEXTLENGTH, 0, 0), 5);
}
