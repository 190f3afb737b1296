/*
 * Builds a pane stack inside a real dialog and lets the tests fill, resize and measure it. SetUp
 * has to succeed first, because captions and pages are created as children of the stack's window.
 * A click goes from the caption to its parent stack, which notes it before CPaneStack handles it,
 * and the answer is kept in the caption.
 */
#include "panes/stack_fixture.h"

#include <new>

namespace stack_test {

BEGIN_MESSAGE_MAP(TestCaption, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void TestCaption::OnClicked() {
    // SendMessage returns only once the stack has handled the click, so the answer can be read as
    // soon as the click is processed.
    m_lLastAnswer = GetParent()->SendMessage(WM_CAPTION_CLICKED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BEGIN_MESSAGE_MAP(TestStack, CPaneStack)
    ON_MESSAGE(WM_CAPTION_CLICKED, OnNotedClick)
END_MESSAGE_MAP()

LRESULT TestStack::OnNotedClick(WPARAM wParam, LPARAM lParam) {
    m_clicks.push_back(reinterpret_cast<HWND>(wParam));
    // The map entry above takes the message ahead of CPaneStack, so the click has to be passed on
    // here for a pane to open.
    return OnCaptionClicked(wParam, lParam);
}

std::vector<BOOL> TestStack::Expanded() const {
    std::vector<BOOL> expanded;
    for (INT_PTR i = 0; i < m_arrPanes.GetSize(); i++) expanded.push_back(m_arrPanes[i]->bExpanded);
    return expanded;
}

PANE_ENTRY* TestStack::NewPaneEntry() {
    switch (m_alloc) {
    case Alloc::null: return nullptr;
    case Alloc::throws: throw std::bad_alloc();
    case Alloc::normal: break;
    }
    return CPaneStack::NewPaneEntry();
}

void StackTest::SetUp() {
    ASSERT_TRUE(dialog.Create(IDD_STACK_TEST));
    // Creating the dialog runs DDX_Control, which attaches the stack object to the frame control.
    ASSERT_TRUE(stack->m_hWnd);
    Resize(kWidth, kHeight);
    screen.pump();
}

void StackTest::TearDown() {
    dialog.DestroyWindow();
    stack.reset();
}

Pane StackTest::MakePane(int index) {
    const std::string n = std::to_string(index);
    auto* caption = new TestCaption("caption " + n, log);
    EXPECT_TRUE(caption->Create(("Caption " + n).c_str(), WS_CHILD | BS_PUSHBUTTON, kCreated, stack.get(), index));
    return {caption, MakePage(index)};
}

TestPage* StackTest::MakePage(int index) {
    const std::string n = std::to_string(index);
    auto* page = new TestPage("page " + n, log);
    // Page ids start at 100 to stay clear of the caption ids, which are the bare index.
    EXPECT_TRUE(page->Create(nullptr, ("Page " + n).c_str(), WS_CHILD, kCreated, stack.get(), 100 + index));
    return page;
}

void StackTest::AddPanes(int n) {
    for (int i = 0; i < n; i++) {
        const Pane pane = MakePane(i);
        // A failed ASSERT leaves only this function; the calling test runs on with fewer entries
        // in panes.
        ASSERT_EQ(stack->AddPane(pane.caption, pane.page), i);
        panes.push_back(pane);
    }
    screen.pump();
}

void StackTest::Resize(int cx, int cy) {
    stack->SetWindowPos(nullptr, 10, 10, cx, cy, SWP_NOZORDER);
    screen.pump();
}

Rect StackTest::Place(const CWnd* wnd) const {
    const Rect r = Window(wnd->m_hWnd).rect();
    const POINT origin = Window(stack->m_hWnd).to_screen({0, 0});
    // With the client origin at screen y 120, a window at screen y 150 gets top 30.
    return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

void StackTest::ExpectLayout(const std::vector<CWnd*>& captions, const std::vector<CWnd*>& pages,
                             const Layout& expected, LONG cx) const {
    for (std::size_t i = 0; i < captions.size(); i++) {
        const LONG top = expected.caption_tops[i];
        EXPECT_EQ(Place(captions[i]), Rect(0, top, cx, top + 30))
            << "caption " << i << " with pane " << expected.open << " open";
        EXPECT_TRUE(Window(captions[i]->m_hWnd).visible()) << "caption " << i;
        EXPECT_EQ(Window(pages[i]->m_hWnd).visible(), static_cast<int>(i) == expected.open) << "page " << i;
    }
    // Closed pages are checked only for being hidden, not for their place.
    EXPECT_EQ(Place(pages[static_cast<std::size_t>(expected.open)]),
              Rect(0, expected.page_top, cx, expected.page_bottom));
}

std::vector<Rect> StackTest::Places() const {
    std::vector<Rect> places;
    for (const Pane& pane : panes) {
        places.push_back(Place(pane.caption));
        places.push_back(Place(pane.page));
    }
    return places;
}

LRESULT StackTest::SendClicked(WPARAM wParam) const {
    return ::SendMessageA(stack->m_hWnd, WM_CAPTION_CLICKED, wParam, 0);
}

} // namespace stack_test
