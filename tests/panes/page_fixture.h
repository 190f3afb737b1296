// A page dialog as a child of a plain popup window on the headless screen, with controls
// made at pixel positions, and a record of how each control was placed.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <controls/PageDialog.h>
#include <platform/testing.h>

#include "panes/res/page_ids.h"

namespace page_test {

using platform::testing::Offset;
using platform::testing::Rect;
using platform::testing::Screen;
using platform::testing::Window;

// Reaches the protected parts, and can do something before the base OnInitDialog.
class TestPage : public CPageDialog {
public:
    TestPage() : CPageDialog(IDD_PAGE_CHILD, nullptr) {}
    explicit TestPage(UINT nIDTemplate) : CPageDialog(nIDTemplate, nullptr) {}

    std::function<void(TestPage&)> before_init;
    BOOL OnInitDialog() override {
        if (before_init) before_init(*this);
        return CPageDialog::OnInitDialog();
    }

    // What the pointer last found the page to be (the hit-test code of WM_SETCURSOR), and
    // whether a press has started sizing it.
    int last_hit = HTNOWHERE;
    std::atomic<bool> sizing{false};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETCURSOR) last_hit = static_cast<SHORT>(LOWORD(lParam));
        if (message == WM_NCLBUTTONDOWN && wParam == HTBOTTOMRIGHT) sizing = true;
        return CPageDialog::WindowProc(message, wParam, lParam);
    }
};

// Records the flags of every placement a control is given.
class PlacementRecorder : public CWnd {
public:
    std::vector<UINT> flags;
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_WINDOWPOSCHANGING) {
            constexpr UINT asked = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
            flags.push_back(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & asked);
        }
        if (message == WM_PAINT) ++paints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The screen, a visible popup host at (100, 100), 600 x 400, and the page object.
class PageScene {
protected:
    PageScene() {
        EXPECT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr));
    }

    // Creates the page; it is shown at (10, 10) of the host with the client size given.
    void open_page(int cx = 200, int cy = 100) {
        ASSERT_TRUE(page.Create(IDD_PAGE_CHILD, &host));
        page.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        page.ShowWindow(SW_SHOW);
        set_client(cx, cy);
    }

    // Sizes the page so its client area is cx x cy.
    void set_client(int cx, int cy) {
        CRect window, client;
        page.GetWindowRect(window);
        page.GetClientRect(client);
        page.SetWindowPos(nullptr, 0, 0, cx + window.Width() - client.Width(),
                          cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }

    HWND add_control(LPCSTR class_name, DWORD style, RECT r) {
        return ::CreateWindowEx(0, class_name, "text", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, page.m_hWnd, nullptr, nullptr, nullptr);
    }

    PlacementRecorder& record(HWND control) {
        recorders.push_back(std::make_unique<PlacementRecorder>());
        recorders.back()->SubclassWindow(control);
        return *recorders.back();
    }

    // The control's rectangle in the page's client coordinates.
    Rect rect_in_page(HWND control) const {
        CRect r;
        ::GetWindowRect(control, r);
        page.ScreenToClient(r);
        return Rect(r);
    }

    Screen screen;
    CWnd host;
    TestPage page;
    std::vector<std::unique_ptr<PlacementRecorder>> recorders;
};

class PageFixture : public ::testing::Test, public PageScene {};

} // namespace page_test
