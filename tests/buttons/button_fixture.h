// A parent window that records what its BUTTON children tell it (WM_COMMAND), what they ask
// it to draw (WM_DRAWITEM) and which brushes they ask for, on the headless screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>
#include <platform/win32/button.h>
#include <platform/win32/dialog.h>

#include "user/controls/button_class.h"

namespace button_test {

using platform::testing::Offset;
using platform::testing::Picture;
using platform::testing::Rect;
using platform::testing::Screen;
using platform::testing::Window;

// One WM_COMMAND, split into the low word of wparam (id), the high word (code) and lparam
// (sender). With destroy_on_click set, `from` may name a window that is already gone.
struct Notice {
    int id;
    int code;
    HWND from;
};

// Values copied out of the DRAWITEMSTRUCT, which is valid only while the message is being handled.
struct Drawing {
    UINT action;
    UINT state;
    RECT item;
    HFONT font; // selected in the DC handed over
};

// A colour per owner-draw state, painted over the item so the screen shows what was asked.
inline COLORREF owner_colour(UINT state) {
    // Disabled is tested first, so an item both disabled and selected is painted grey, not red.
    if (state & ODS_DISABLED) return RGB(90, 90, 90);
    if (state & ODS_SELECTED) return RGB(200, 0, 0);
    return RGB(0, 160, 0);
}

// Holds both what the parent heard and how it should answer. Set the answers before calling
// `make`, because `make` pumps the first paint.
struct ParentLog {
    std::vector<Notice> notices;
    std::vector<Drawing> drawings;
    std::vector<UINT> colour_requests; // WM_CTLCOLORBTN / WM_CTLCOLORSTATIC
    HBRUSH button_brush = nullptr;     // the answer to WM_CTLCOLORBTN, when set
    HBRUSH static_brush = nullptr;     // the answer to WM_CTLCOLORSTATIC, when set
    bool destroy_on_click = false;     // destroy the button that reports BN_CLICKED
    bool paint_items = true;           // fill owner-drawn items with owner_colour

    int count(int id, int code) const {
        int n = 0;
        for (const Notice& notice : notices)
            if (notice.id == id && notice.code == code) ++n;
        return n;
    }
    // Codes for one id in order of arrival, for tests where the sequence matters and `count` is
    // not enough.
    std::vector<int> codes(int id) const {
        std::vector<int> out;
        for (const Notice& notice : notices)
            if (notice.id == id) out.push_back(notice.code);
        return out;
    }
};

// The link between the window procedure, a plain function, and the running test's log. It returns
// a reference so the fixture can assign through it; null means no test is listening.
inline ParentLog*& current_log() {
    static ParentLog* log = nullptr;
    return log;
}

inline LRESULT CALLBACK parent_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    ParentLog* log = current_log();
    if (!log) return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
    case WM_COMMAND: {
        const auto from = reinterpret_cast<HWND>(lparam);
        log->notices.push_back({LOWORD(wparam), HIWORD(wparam), from});
        // The notice is stored first, then the button is destroyed inside its own notification, so
        // the control has to survive losing its window at that point.
        if (log->destroy_on_click && HIWORD(wparam) == BN_CLICKED) DestroyWindow(from);
        return 0;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item->CtlType != ODT_BUTTON) return FALSE;
        // The font is read here because the DC belongs to the sender and is only on loan during
        // the message.
        log->drawings.push_back({item->itemAction, item->itemState, item->rcItem,
                                 static_cast<HFONT>(GetCurrentObject(item->hDC, OBJ_FONT))});
        if (log->paint_items) {
            const HBRUSH brush = CreateSolidBrush(owner_colour(item->itemState));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
        }
        return TRUE;
    }
    case WM_CTLCOLORBTN:
        // The request is recorded even when no brush is set; the message then goes on to
        // DefWindowProcA for the default answer.
        log->colour_requests.push_back(message);
        if (log->button_brush) return reinterpret_cast<LRESULT>(log->button_brush);
        break;
    case WM_CTLCOLORSTATIC:
        log->colour_requests.push_back(message);
        if (log->static_brush) return reinterpret_cast<LRESULT>(log->static_brush);
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// Gives each test a fresh log and a visible 400 x 300 parent at (100, 100), so a child at (20, 20)
// sits at (120, 120) on the screen.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::user::register_button_class();
        // Registering the same class name twice fails, so the result is kept in a static and
        // shared by the tests of the process.
        static const bool registered = [] {
            WNDCLASSA cls{};
            cls.lpfnWndProc = &parent_procedure;
            cls.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
            cls.lpszClassName = "ButtonTestParent";
            return RegisterClassA(&cls) != 0;
        }();
        ASSERT_TRUE(registered);
        // Set before the parent is created, so that no message from its creation on goes
        // unrecorded.
        current_log() = &log;
        parent = CreateWindowExA(0, "ButtonTestParent", "Parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
        screen.pump();
    }
    void TearDown() override {
        // A test may already have destroyed the parent. Destroying it comes before the log is
        // detached, since children can still send messages on the way down.
        if (IsWindow(parent)) DestroyWindow(parent);
        current_log() = nullptr;
    }

    // `r` holds edges in the parent's client area, not a size: the default {20, 20, 120, 50} makes
    // a button 100 wide and 30 high. For a child window the menu argument carries the id. The
    // button has been painted by the time it is returned.
    HWND make(DWORD style, const char* text = "Go", RECT r = {20, 20, 120, 50}, int id = 100) {
        const HWND button = CreateWindowExA(0, WC_BUTTONA, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                            r.right - r.left, r.bottom - r.top, parent,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(button) << "style " << style;
        screen.pump();
        return button;
    }

    static UINT button_state(HWND button) { return static_cast<UINT>(SendMessageA(button, BM_GETSTATE, 0, 0)); }
    static bool pushed(HWND button) { return button_state(button) & BST_PUSHED; }
    static UINT check(HWND button) { return static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0)); }

    Screen screen;
    ParentLog log;
    HWND parent = nullptr;
};

} // namespace button_test
