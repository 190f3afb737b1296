// The main dialog minimised by the desktop (it has no minimise box of its own) and restored.
#include "demo_fixture.h"

namespace demo_test {
namespace {

using Minimised = DemoTest;

TEST_F(Minimised, TheDialogComesBackAsItWasAndDragsWithItsIcon) {
    EXPECT_TRUE(run([&] {
        const Window dialog = demo.main_dialog();
        ASSERT_TRUE(demo.show_pane(1));
        // Let the click's repaint settle.
        screen.pump_for(std::chrono::milliseconds(100));
        const auto before = dialog.picture();

        // Restored at once, before the paints of the minimising have all run.
        ShowWindow(dialog.handle(), SW_MINIMIZE);
        ASSERT_TRUE(screen.wait_until([&] { return IsIconic(dialog.handle()) != FALSE; }));
        EXPECT_TRUE(dialog.client_rect().empty());
        // Dragged while minimised, it shows its own big icon.
        const auto big = reinterpret_cast<HICON>(SendMessageA(dialog.handle(), WM_GETICON, ICON_BIG, 0));
        EXPECT_NE(big, nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dialog.handle(), WM_QUERYDRAGICON, 0, 0)), big);

        ShowWindow(dialog.handle(), SW_RESTORE);
        ASSERT_TRUE(screen.wait_until([&] { return IsIconic(dialog.handle()) == FALSE; }));
        EXPECT_EQ(demo.open_pane(), 1);
        EXPECT_TRUE(screen.wait_until([&] { return dialog.picture() == before; }))
            << "the restored dialog looks different";
    }));
}

} // namespace
} // namespace demo_test
