// What the program shows when it starts, its system menu and the About box.
#include <unistd.h>

#include "demo_fixture.h"
#include "res/resource.h"

namespace demo_test {
namespace {

using StartUp = DemoTest;

TEST_F(StartUp, FiveCaptionsInOrderAndTheFifthPaneOpen) {
    EXPECT_TRUE(run([&] {
        EXPECT_EQ(demo.main_dialog().text(), "tandro_demo");
        // The program's main thread is the process's first: its id is the process id.
        EXPECT_EQ(main_thread, static_cast<DWORD>(::getpid()));
        int previous_bottom = demo.stack().rect().top;
        for (int pane = 0; pane < pane_count; ++pane) {
            const Window caption = demo.caption(pane);
            EXPECT_EQ(caption.text(), panes[pane].title) << pane;
            EXPECT_EQ(caption.id(), pane);
            EXPECT_TRUE(caption.visible()) << pane;
            EXPECT_GE(caption.rect().top, previous_bottom) << pane;
            previous_bottom = caption.rect().bottom;
            EXPECT_EQ(demo.page(pane).visible(), pane == pane_count - 1) << pane;
        }
        EXPECT_EQ(demo.open_pane(), pane_count - 1);
        // The open page fills the room between the fifth caption and the bottom of the stack.
        EXPECT_EQ(demo.page(4).rect().top, demo.caption(4).rect().bottom);
    }));
}

TEST_F(StartUp, EachCaptionTakesTheFocusAndOpensItsPaneAndTheOthersClose) {
    EXPECT_TRUE(run([&] {
        for (int pane : {0, 3, 1, 4, 2}) {
            ASSERT_TRUE(demo.show_pane(pane));
            // The click took the focus, as a push button's press does.
            EXPECT_TRUE(SendMessageA(demo.caption(pane).handle(), BM_GETSTATE, 0, 0) & BST_FOCUS) << pane;
            for (int other = 0; other < pane_count; ++other)
                EXPECT_EQ(demo.page(other).visible(), other == pane) << pane << " " << other;
            EXPECT_EQ(demo.page(pane).item(button1).text(), panes[pane].button1);
        }
    }));
}

TEST_F(StartUp, SystemMenuEndsWithTheAboutItem) {
    EXPECT_TRUE(run([&] {
        const HMENU menu = GetSystemMenu(demo.main_dialog().handle(), FALSE);
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        char text[64] = {};
        GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "&About tandro_demo...");
        EXPECT_EQ(GetMenuItemID(menu, count - 1), 16u);
        EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    }));
}

TEST_F(StartUp, AltSpaceAndAOpenTheAboutBoxModally) {
    EXPECT_TRUE(run([&] {
        screen.keyboard().chord({VK_MENU, VK_SPACE});
        ASSERT_TRUE(screen.wait_until([&] { return screen.find({.class_name = "#32768", .visible_only = true}).visible(); }));
        screen.keyboard().tap('A');
        Window about;
        ASSERT_TRUE(screen.wait_until([&] {
            about = screen.find({.class_name = "#32770", .text = "About tandro_demo", .visible_only = true});
            return about.visible();
        }));
        EXPECT_EQ(about.thread(), main_thread);
        EXPECT_FALSE(demo.main_dialog().enabled());
        EXPECT_TRUE(bool(screen.find({.class_name = "Static", .text = "tandro_demo Version 1.0", .under = about})));
        // Return closes it and gives the main dialog back.
        screen.keyboard().tap(VK_RETURN);
        EXPECT_TRUE(screen.wait_until([&] { return !about.exists(); }));
        EXPECT_TRUE(screen.wait_until([&] { return demo.main_dialog().enabled(); }));
        EXPECT_TRUE(demo.main_dialog().visible());
    }));
}

} // namespace
} // namespace demo_test
