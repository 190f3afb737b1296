// DialogBox's modal loop and EndDialog, modal and modeless.
#include <gtest/gtest.h>

#include <atomic>

#include <platform/testing.h>
#include <platform/win32.h>

#include "dialogs/probe.h"
#include "support/window_class.h"

using namespace dialog_test;
using platform::testing::BackgroundCall;
using platform::testing::Screen;
using platform::testing::Window;

namespace {

// Runs modal dialogs and checks what the modal loop does with the owner, the result and the
// window. run_box blocks in the dialog box call while ending_procedure handles its messages and
// publishes the dialog's handle here. Tests that need to act while the box is open pass a second
// callback to run_modal, which waits for that handle, then sends keys or calls EndDialog. Whatever
// value reaches EndDialog comes back as run_box's result.
std::atomic<HWND> shown_dialog{nullptr};

// Results of boxes opened from WM_COMMAND, in the order they finish.
std::vector<INT_PTR>& nested_results() {
    static std::vector<INT_PTR> results;
    return results;
}

// Declared early because ending_procedure and run_box refer to each other.
INT_PTR run_box(HWND owner, LPARAM param);

// Ends the dialog with the id of any command but the push probe's, which opens another dialog
// on top; param 42 ends it inside WM_INITDIALOG, param 7 posts WM_QUIT(7) there instead.
INT_PTR CALLBACK ending_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        shown_dialog = window;
        if (lparam == 42) EndDialog(window, 42);
        if (lparam == 7) PostQuitMessage(7);
        return TRUE;
    case WM_SHOWWINDOW:
        // Only showing is logged, not hiding, so an empty log means the dialog never appeared.
        if (wparam) events().push_back({window, message, wparam, lparam});
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wparam) == 100) {
            // Blocks inside WM_COMMAND until the inner box ends, so its result is stored before
            // the outer dialog can take another command.
            nested_results().push_back(run_box(window, 0));
        } else {
            // Escape arrives as a command with IDCANCEL, so the box returns IDCANCEL although no
            // item has that id.
            EndDialog(window, LOWORD(wparam));
        }
        return TRUE;
    default: return FALSE;
    }
}

INT_PTR run_box(HWND owner, LPARAM param) {
    Dialog d;
    d.items = {probe(push_probe, WS_VISIBLE | WS_TABSTOP, 5, 5, 40, 14, 100)};
    // The class must exist before the dialog manager creates the template's item.
    register_probe();
    const Aligned t(bytes_of(d));
    return DialogBoxIndirectParamA(nullptr, t.get(), owner, &ending_procedure, param);
}

HWND make_owner() {
    return CreateWindowExA(0, test_support::window_class("ModalOwner"), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
}

class ModalLoop : public ::testing::Test {
protected:
    // The log, the results and the handle outlive a single test, so each test starts by clearing
    // them.
    void SetUp() override {
        events().clear();
        nested_results().clear();
        shown_dialog = nullptr;
    }
    Window dialog_on_screen() {
        Window dialog;
        screen.wait_until([&] {
            dialog = Window(shown_dialog.load());
            // The handle is published in WM_INITDIALOG, before the dialog is shown, so a handle
            // alone is not enough.
            return dialog && dialog.visible();
        });
        return dialog;
    }
    Screen screen;
};

} // namespace

TEST_F(ModalLoop, OwnerIsDisabledUntilTheDialogEnds) {
    const HWND owner = make_owner();
    ASSERT_TRUE(owner);
    INT_PTR result = 0;
    bool owner_disabled_meanwhile = false;
    EXPECT_TRUE(screen.run_modal([&] { result = run_box(owner, 0); },
                                 [&] {
                                     const Window dialog = dialog_on_screen();
                                     ASSERT_TRUE(dialog);
                                     EXPECT_EQ(dialog.owner().handle(), owner);
                                     // Sampled while the box is open, since the owner is enabled
                                     // again by the time run_modal returns.
                                     owner_disabled_meanwhile = !IsWindowEnabled(owner);
                                     screen.keyboard().tap(VK_ESCAPE);
                                 }));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(owner_disabled_meanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(shown_dialog.load()));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalLoop, EndedDuringInitDialogNeverShows) {
    const HWND owner = make_owner();
    EXPECT_EQ(run_box(owner, 42), 42);
    EXPECT_TRUE(events_of(WM_SHOWWINDOW).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(shown_dialog.load()));
}

TEST_F(ModalLoop, QuitEndsTheLoopAndWaitsForTheNextOne) {
    EXPECT_EQ(run_box(nullptr, 7), IDCANCEL);
    MSG msg;
    // The loop must put WM_QUIT back for an outer loop to see; removing it here also keeps it from
    // later tests on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ModalLoop, EndDialogFromAnotherThread) {
    INT_PTR result = 0;
    EXPECT_TRUE(screen.run_modal([&] { result = run_box(nullptr, 0); },
                                 [&] {
                                     const Window dialog = dialog_on_screen();
                                     ASSERT_TRUE(dialog);
                                     // 5 is no command id of this dialog, so getting it back shows
                                     // that this call ended the box.
                                     EXPECT_TRUE(EndDialog(dialog.handle(), 5));
                                 }));
    EXPECT_EQ(result, 5);
}

TEST_F(ModalLoop, ModelessEndDialogOnlyHides) {
    Dialog d;
    d.style |= WS_VISIBLE;
    const HWND dialog = create_logged(d);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(EndDialog(dialog, 3));
    EXPECT_FALSE(IsWindowVisible(dialog));
    // Lets pending messages run, so a delayed destruction would show up in the next check.
    screen.pump();
    EXPECT_TRUE(IsWindow(dialog));
}

// A modal dialog on top of a modal dialog: each disables its own owner and gives it back.
TEST_F(ModalLoop, NestedDialogsGiveTheirOwnersBack) {
    const HWND owner = make_owner();
    INT_PTR outer = 0;
    EXPECT_TRUE(screen.run_modal([&] { outer = run_box(owner, 0); },
                                 [&] {
                                     const Window first = dialog_on_screen();
                                     ASSERT_TRUE(first);
                                     // Without this reset the next wait would return the first
                                     // dialog, which is still visible.
                                     shown_dialog = nullptr;
                                     screen.keyboard().tap(VK_RETURN);  // the push probe opens another
                                     const Window second = dialog_on_screen();
                                     ASSERT_TRUE(second);
                                     EXPECT_EQ(second.owner(), first);
                                     EXPECT_FALSE(first.enabled());
                                     // The outer box still holds its owner disabled, whatever the
                                     // inner one does.
                                     EXPECT_FALSE(IsWindowEnabled(owner));
                                     screen.keyboard().tap(VK_ESCAPE);
                                     // The key takes effect asynchronously, so wait for both the
                                     // inner window's end and the first dialog's return before the
                                     // next Escape.
                                     EXPECT_TRUE(screen.wait_until([&] { return !second.exists() && first.enabled(); }));
                                     EXPECT_FALSE(IsWindowEnabled(owner));
                                     screen.keyboard().tap(VK_ESCAPE);
                                 }));
    EXPECT_EQ(outer, IDCANCEL);
    // Only the inner box is recorded here; the outer result goes to the local variable.
    ASSERT_EQ(nested_results().size(), 1u);
    EXPECT_EQ(nested_results()[0], IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
}
