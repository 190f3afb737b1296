// The stack's layout through clicks on its captions and resizes: every caption full width and
// 30 pixels high, the open page filling what they leave, the closed pages hidden.
#include "panes/stack_fixture.h"

using namespace stack_test;

namespace {

struct LayoutCase {
    const char* name;
    std::vector<int> clicks;  // captions clicked, in order, before the resize
    SIZE size;                // the stack's client area at the end
    Layout expected;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

// The expected places are worked out by hand from the stack's geometry.
const LayoutCase layout_cases[] = {
    {"AsAdded", {}, {300, 240}, {4, {0, 30, 60, 90, 120}, 150, 240}},
    {"FirstClicked", {0}, {300, 240}, {0, {0, 120, 150, 180, 210}, 30, 120}},
    {"MiddleClicked", {2}, {300, 240}, {2, {0, 30, 60, 180, 210}, 90, 180}},
    {"FirstThenLast", {0, 4}, {300, 240}, {4, {0, 30, 60, 90, 120}, 150, 240}},
    {"ResizedKeepsTheOpenPane", {1}, {400, 300}, {1, {0, 30, 210, 240, 270}, 60, 210}},
    // Lower than five captions: the page has no height left and the captions overlap.
    {"LowAreaLastOpen", {}, {300, 100}, {4, {0, 30, 60, 90, 120}, 150, 150}},
    {"LowAreaFirstOpen", {0}, {300, 100}, {0, {0, -20, 10, 40, 70}, 30, 30}},
};

class StackLayout : public StackTest, public ::testing::WithParamInterface<LayoutCase> {};

} // namespace

TEST_P(StackLayout, CaptionsAndOpenPageFillTheStack) {
    const LayoutCase& c = GetParam();
    AddPanes(5);
    std::vector<HWND> clicked;
    for (int i : c.clicks) {
        screen.mouse().click_at(Window(panes[i].caption->m_hWnd).centre());
        EXPECT_EQ(panes[i].caption->m_lLastAnswer, 1) << "click on caption " << i;
        clicked.push_back(panes[i].caption->m_hWnd);
    }
    EXPECT_EQ(stack->m_clicks, clicked);
    Resize(c.size.cx, c.size.cy);

    std::vector<BOOL> expanded(5, FALSE);
    expanded[c.expected.open] = TRUE;
    EXPECT_EQ(stack->Expanded(), expanded);
    std::vector<CWnd*> captions, pages;
    for (const Pane& pane : panes) {
        captions.push_back(pane.caption);
        pages.push_back(pane.page);
    }
    ExpectLayout(captions, pages, c.expected, c.size.cx);
}

INSTANTIATE_TEST_SUITE_P(Cases, StackLayout, ::testing::ValuesIn(layout_cases),
                         CaseName());

TEST_F(StackTest, ClickOnTheOpenCaptionChangesNothing) {
    AddPanes(5);
    const std::vector<Rect> before = Places();
    screen.mouse().click_at(Window(panes[4].caption->m_hWnd).centre());
    EXPECT_EQ(panes[4].caption->m_lLastAnswer, 0);
    EXPECT_EQ(Places(), before);

    screen.mouse().click_at(Window(panes[1].caption->m_hWnd).centre());
    EXPECT_EQ(panes[1].caption->m_lLastAnswer, 1);
    const std::vector<Rect> opened = Places();
    screen.mouse().click_at(Window(panes[1].caption->m_hWnd).centre());
    EXPECT_EQ(panes[1].caption->m_lLastAnswer, 0);
    EXPECT_EQ(Places(), opened);
    EXPECT_EQ(stack->Expanded(), (std::vector<BOOL>{FALSE, TRUE, FALSE, FALSE, FALSE}));
}

TEST_F(StackTest, WithoutPanesResizesAndClicksDoNothing) {
    Resize(200, 100);
    stack->ArrangePanes();
    EXPECT_EQ(SendClicked(0), 0);
    EXPECT_EQ(SendClicked(reinterpret_cast<WPARAM>(dialog.m_hWnd)), 0);
    EXPECT_TRUE(Window(stack->m_hWnd).children().empty());
    EXPECT_EQ(Window(stack->m_hWnd).client_rect(), Rect(0, 0, 200, 100));
}

namespace {

struct StrayCase {
    const char* name;
    HWND (*pick)(std::vector<Pane>& panes, CDialog& dialog);
    friend void PrintTo(const StrayCase& c, std::ostream* out) { *out << c.name; }
};

// Handles that name none of the stack's captions.
const StrayCase stray_cases[] = {
    {"Page", [](std::vector<Pane>& panes, CDialog&) { return panes[3].page->m_hWnd; }},
    {"Dialog", [](std::vector<Pane>&, CDialog& dialog) { return dialog.m_hWnd; }},
    {"MadeUp", [](std::vector<Pane>&, CDialog&) { return reinterpret_cast<HWND>(0x7A5E0011); }},
    {"Null", [](std::vector<Pane>&, CDialog&) { return HWND{}; }},
    // A caption whose window is gone has no handle left to match NULL with.
    {"NullWithADeadCaption",
     [](std::vector<Pane>& panes, CDialog&) {
         panes[2].caption->DestroyWindow();
         return HWND{};
     }},
};

class StackStrayHandle : public StackTest, public ::testing::WithParamInterface<StrayCase> {};

} // namespace

TEST_P(StackStrayHandle, ChangesNothingAndTheOpenPaneStaysOpen) {
    AddPanes(5);
    screen.mouse().click_at(Window(panes[1].caption->m_hWnd).centre());
    const HWND stray = GetParam().pick(panes, dialog);
    const std::vector<Rect> before = Places();

    EXPECT_EQ(SendClicked(reinterpret_cast<WPARAM>(stray)), 0);
    EXPECT_EQ(Places(), before);
    const std::vector<BOOL> open_second{FALSE, TRUE, FALSE, FALSE, FALSE};
    EXPECT_EQ(stack->Expanded(), open_second);

    // The next layout still shows the open page.
    Resize(300, 270);
    EXPECT_EQ(stack->Expanded(), open_second);
    EXPECT_TRUE(Window(panes[1].page->m_hWnd).visible());
    EXPECT_EQ(Place(panes[1].page), Rect(0, 60, 300, 180));
    EXPECT_EQ(Place(panes[4].caption), Rect(0, 240, 300, 270));
}

INSTANTIATE_TEST_SUITE_P(Cases, StackStrayHandle, ::testing::ValuesIn(stray_cases),
                         CaseName());
