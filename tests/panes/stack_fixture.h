// A dialog whose frame control 1000 is a pane stack, with plain child windows as captions and
// pages that note when they are deleted, on the headless screen.
#pragma once

#include <array>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <controls/PaneStack.h>
#include <platform/afx.h>
#include <platform/afx/CDataExchange.h>
#include <platform/testing.h>

#include "panes/res/stack_resource.h"

namespace stack_test {

using platform::testing::Rect;
using platform::testing::Screen;
using platform::testing::Window;

struct Deletion {
    std::string name;
    bool window_gone;  // the window was destroyed before the object was deleted
    friend bool operator==(const Deletion&, const Deletion&) = default;
};
using DeletionLog = std::vector<Deletion>;

// Notes its deletion, and whether its window was destroyed by then.
template <class Base>
class Noted : public Base {
public:
    Noted(std::string name, DeletionLog& log) : m_name(std::move(name)), m_log(log) {}
    ~Noted() override { m_log.push_back({m_name, this->m_hWnd == nullptr}); }

private:
    std::string m_name;
    DeletionLog& m_log;
};

// A caption as the stack wants one: a push button that tells its parent when clicked.
class TestCaption : public Noted<CButton> {
public:
    using Noted::Noted;
    LRESULT m_lLastAnswer = -1;  // the stack's answer to the last click

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};

using TestPage = Noted<CWnd>;

// The stack with its records in view, the clicks it was told of, and an allocation that can
// be made to fail.
class TestStack : public CPaneStack {
public:
    enum class Alloc { normal, null, throws };
    Alloc m_alloc = Alloc::normal;
    std::vector<HWND> m_clicks;  // wParam of every WM_CAPTION_CLICKED, in order

    std::vector<BOOL> Expanded() const;

protected:
    PANE_ENTRY* NewPaneEntry() override;
    afx_msg LRESULT OnNotedClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class StackDialog : public CDialog {
public:
    explicit StackDialog(CPaneStack& stack) : CDialog(IDD_STACK_TEST), m_stack(stack) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_STACK, m_stack); }
    void OnOK() override {}
    void OnCancel() override {}

    CPaneStack& m_stack;
};

// Names the tests of a table after its cases' `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& c) const { return c.param.name; }
};

struct Pane {
    TestCaption* caption;
    TestPage* page;
};

// The five panes' layout with pane `open` open: the captions at these tops, full width and 30
// pixels high, and only the open page shown, between page_top and page_bottom.
struct Layout {
    int open;
    std::array<LONG, 5> caption_tops;
    LONG page_top;
    LONG page_bottom;
};

class StackTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 240;
    // Where the program creates its captions and pages: empty, until the stack lays them out.
    static constexpr RECT kCreated{10, 10, 10, 10};

    void SetUp() override;
    void TearDown() override;

    // New caption and page windows, children of the stack, hidden and empty as the program
    // makes them; the caller owns them until AddPane takes them.
    Pane MakePane(int index);
    TestPage* MakePage(int index);
    // Adds n panes in order, each checked to get its index.
    void AddPanes(int n);
    void Resize(int cx, int cy);
    // Where a window lies in the stack's client area.
    Rect Place(const CWnd* wnd) const;
    // Every caption's and page's place, pane by pane.
    std::vector<Rect> Places() const;
    // Checks the layout of five captions and their pages in a stack `cx` wide.
    void ExpectLayout(const std::vector<CWnd*>& captions, const std::vector<CWnd*>& pages,
                      const Layout& expected, LONG cx) const;
    LRESULT SendClicked(WPARAM wParam) const;

    Screen screen;
    DeletionLog log;
    std::unique_ptr<TestStack> stack = std::make_unique<TestStack>();
    StackDialog dialog{*stack};
    std::vector<Pane> panes;
};

} // namespace stack_test
