// Real pane captions in the stack, clicked by a person: each click tells the stack once, and
// opens the caption's pane.
#include <controls/PaneCaptionButton.h>

#include "panes/res/texture_ids.h"
#include "panes/stack_fixture.h"

using namespace stack_test;

TEST_F(StackTest, RealCaptionsClickedOpenTheirPanes) {
    std::vector<CWnd*> captions;
    std::vector<CWnd*> pages;
    for (int i = 0; i < 5; i++) {
        // As the program makes them: hidden and empty, the dialog's font, then the texture.
        auto* caption = new CPaneCaptionButton;
        ASSERT_TRUE(caption->Create(("Pane " + std::to_string(i)).c_str(), WS_CHILD, kCreated, stack.get(), i));
        caption->SetFont(dialog.GetFont());
        caption->InitCaption(IDI_CAPTION_TEST);
        TestPage* page = MakePage(i);
        ASSERT_EQ(stack->AddPane(caption, page), i);
        captions.push_back(caption);
        pages.push_back(page);
    }
    screen.pump();

    // The layout after each click, the stack 240 pixels high.
    const Layout steps[] = {
        {0, {0, 120, 150, 180, 210}, 30, 120},
        {3, {0, 30, 60, 90, 210}, 120, 210},
        {3, {0, 30, 60, 90, 210}, 120, 210},  // the open caption again: nothing moves
    };
    std::vector<HWND> clicked;
    for (const Layout& step : steps) {
        screen.mouse().click_at(Window(captions[step.open]->m_hWnd).centre());
        clicked.push_back(captions[step.open]->m_hWnd);
        EXPECT_EQ(stack->m_clicks, clicked);
        ExpectLayout(captions, pages, step, kWidth);
    }
}
