// Templates that are well formed but odd, through the public calls (modal and modeless), and
// item counts that promise more than the bytes hold: a dialog or a clean failure, never a
// window left behind.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>

#include "dialogs/template_bytes.h"
#include "user/dialog/dialog_template.h"

using namespace dialog_test;

namespace {

// Sends odd templates through the modeless and the modal call and checks that each one gives a
// dialog or the expected error, with no dialog window remaining. Each case edits a default Dialog,
// which is turned into bytes once and handed to both calls. This procedure ends the dialog during
// WM_INITDIALOG with result 7, so the modal call returns without input. A separate test overwrites
// the item count in the bytes and asks the parser directly.
INT_PTR CALLBACK ending_procedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    EndDialog(dialog, 7);
    return TRUE;
}

struct Case {
    const char* what;
    // Edits a default Dialog in place, so a case states only what is odd about it.
    std::function<void(Dialog&)> change;
    DWORD error;  // 0: the dialog is made
};

class OddTemplates : public ::testing::TestWithParam<Case> {
protected:
    // "#32770" is the system's window class for dialogs.
    std::size_t dialogs() const { return screen.find_all({.class_name = "#32770"}).size(); }
    platform::testing::Screen screen;
};

TEST_P(OddTemplates, MakeADialogOrFailCleanly) {
    Dialog d;
    GetParam().change(d);
    const Aligned t(bytes_of(d));
    const DWORD error = GetParam().error;

    SetLastError(0);
    const HWND dialog = CreateDialogIndirectParamA(nullptr, t.get(), nullptr, &ending_procedure, 0);
    // Compares two truth values, so an unexpected dialog fails as surely as a missing one.
    EXPECT_EQ(dialog != nullptr, error == 0);
    if (dialog) {
        // Catches a shortened caption: the longest case must report all 32767 characters.
        EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthA(dialog)), d.caption.size());
        DestroyWindow(dialog);
    } else {
        EXPECT_EQ(GetLastError(), error);
    }
    // 7 can come only from the procedure's EndDialog; -1 is the modal call's failure result.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, t.get(), nullptr, &ending_procedure, 0), error ? -1 : 7);
    EXPECT_EQ(dialogs(), 0u);
}

Item unknown_class() {
    Item item;
    item.window_class = text("No Such Class");
    return item;
}

INSTANTIATE_TEST_SUITE_P(
        Templates, OddTemplates,
        ::testing::Values(
                Case{"no items, no font", [](Dialog& d) { d.style &= ~static_cast<DWORD>(DS_SETFONT); }, 0},
                Case{"the plain layout without items", [](Dialog& d) { d.extended = false; }, 0},
                Case{"an empty caption and face, size 0",
                     [](Dialog& d) {
                         d.caption.clear();
                         d.face.clear();
                         d.point_size = 0;
                     },
                     0},
                Case{"the longest caption", [](Dialog& d) { d.caption.assign(0x7FFF, 'c'); }, 0},
                Case{"a caption one character too long", [](Dialog& d) { d.caption.assign(0x8000, 'c'); },
                     ERROR_INVALID_DATA},
                Case{"absurd places and sizes",
                     [](Dialog& d) {
                         // The place uses both ends of the signed 16-bit range, with a negative
                         // width and no height; a dialog is still expected.
                         d.x = -32768;
                         d.y = 32767;
                         d.cx = -5;
                         d.cy = 0;
                         d.items = {Item{}};
                     },
                     0},
                Case{"an unknown dialog class", [](Dialog& d) { d.window_class = text("No Such Class"); },
                     ERROR_CANNOT_FIND_WND_CLASS},
                Case{"an unknown item class", [](Dialog& d) { d.items = {unknown_class()}; },
                     ERROR_CANNOT_FIND_WND_CLASS},
                Case{"an unknown item class with DS_NOFAILCREATE",
                     [](Dialog& d) {
                         // The same item makes creation fail in the case before; with this style
                         // the dialog is made all the same.
                         d.style |= DS_NOFAILCREATE;
                         d.items = {unknown_class()};
                     },
                     0}),
        [](const auto& param_info) {
            // Test names may not hold blanks or punctuation, so only letters and digits are kept,
            // and they must stay unique after that. "no items, no font" becomes "noitemsnofont".
            // The cast is needed because isalnum is undefined for negative char values.
            std::string name;
            for (const char* c = param_info.param.what; *c; ++c)
                if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
            return name;
        });

// The count is a word the bytes must back up: 65535 items promised by a template that holds
// one is refused as soon as the bytes run out, without making room for the rest first.
TEST(MalformedDialogTemplate, ACountBeyondTheItemsIsRefused) {
    for (const bool extended : {false, true}) {
        Dialog d;
        d.extended = extended;
        d.items = {Item{}};
        std::vector<std::uint8_t> bytes = bytes_of(d);
        // The extended header has a version and a signature word, then help id, extended style and
        // style: 2 + 2 + 4 + 4 + 4 = 16. The plain header has only style and extended style before
        // the count: 4 + 4 = 8.
        const std::size_t count_at = extended ? 16 : 8;
        bytes[count_at] = 0xFF;
        bytes[count_at + 1] = 0xFF;
        const auto parsed = platform::user::dialog::parse_template(bytes);
        EXPECT_FALSE(parsed.dialog);
        EXPECT_FALSE(parsed.error.empty());
    }
}

} // namespace
