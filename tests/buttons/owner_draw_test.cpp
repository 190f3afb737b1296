// Owner-drawn buttons: the parent draws them through WM_DRAWITEM, told what changed and the
// state to show, and the erase uses the brush the parent answers to WM_CTLCOLORBTN.
#include "button_fixture.h"

namespace button_test {
namespace {

class OwnerDrawn : public ButtonTest {
protected:
    // Drawings logged while the button is being created are dropped, so each test sees only those
    // it causes.
    void SetUp() override {
        ButtonTest::SetUp();
        button = make(BS_OWNERDRAW);
        log.drawings.clear();
    }
    // Reduces the log to action and state pairs, so a test can compare the number, order and
    // content of the drawings at once.
    std::vector<std::pair<UINT, UINT>> drawn() const {
        std::vector<std::pair<UINT, UINT>> out;
        for (const Drawing& d : log.drawings) out.emplace_back(d.action, d.state);
        return out;
    }
    // The middle of the 100 by 30 item.
    COLORREF centre_colour() const { return Window(button).pixel(50, 15); }
    HWND button = nullptr;
};

TEST_F(OwnerDrawn, SelectedWhilePushedAndFocusedFromThePress) {
    const Window w(button);
    screen.mouse().press_at(w.centre());
    using P = std::pair<UINT, UINT>;
    // The focus arrives first and is drawn before the button is pushed, hence no ODS_SELECTED in
    // the first pair. The second drawing carries both bits.
    EXPECT_EQ(drawn(), (std::vector<P>{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    // The item is focused as well, but the selected colour is the one that shows.
    EXPECT_EQ(centre_colour(), owner_colour(ODS_SELECTED));
    EXPECT_EQ(log.drawings.back().item.right, 100);
    EXPECT_EQ(log.drawings.back().item.bottom, 30);

    log.drawings.clear();
    screen.mouse().move_to(w.rect().bottom_right() + Offset{10, 10});
    screen.mouse().move_to(w.centre());
    // One drawing for leaving and one for coming back. The focus bit stays set throughout, so
    // there is no further ODA_FOCUS.
    EXPECT_EQ(drawn(), (std::vector<P>{{ODA_SELECT, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));

    log.drawings.clear();
    screen.mouse().release();
    EXPECT_EQ(drawn(), (std::vector<P>{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_EQ(centre_colour(), owner_colour(ODS_FOCUS));
    EXPECT_EQ(log.count(100, BN_CLICKED), 1);
}

TEST_F(OwnerDrawn, PaintsReportTheWholeStateWithTheControlsFont) {
    // Static, so the font outlives the button: WM_SETFONT hands over the handle but not its
    // ownership.
    static const HFONT font = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    screen.pump();
    ASSERT_FALSE(log.drawings.empty());
    EXPECT_EQ(log.drawings.back().action, static_cast<UINT>(ODA_DRAWENTIRE));
    // Nothing has clicked or focused the button yet, so no state bit is set.
    EXPECT_EQ(log.drawings.back().state, 0u);
    EXPECT_EQ(log.drawings.back().font, font);

    EnableWindow(button, FALSE);
    screen.pump();
    // The log is not cleared in between; back() reads the newest drawing.
    EXPECT_EQ(log.drawings.back().action, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(log.drawings.back().state, static_cast<UINT>(ODS_DISABLED));
    EXPECT_EQ(centre_colour(), owner_colour(ODS_DISABLED));
}

TEST_F(OwnerDrawn, EraseFillsWithTheParentsButtonBrushAndNullBrushErasesNothing) {
    // The parent leaves the item unpainted, so the colour left by the erase stays visible.
    log.paint_items = false;
    static const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    log.button_brush = blue;
    InvalidateRect(button, nullptr, TRUE);
    screen.pump();
    EXPECT_EQ(centre_colour(), RGB(0, 0, 255));

    // What was there stays: nothing erases it.
    log.button_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // An erase is requested again, so blue surviving shows that the null brush fills nothing.
    InvalidateRect(button, nullptr, TRUE);
    screen.pump();
    EXPECT_EQ(centre_colour(), RGB(0, 0, 255));
    // The parent was still asked to draw.
    EXPECT_FALSE(log.drawings.empty());
}

TEST_F(OwnerDrawn, IgnoresCheckStates) {
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(check(button), 0u);
    EXPECT_TRUE(log.drawings.empty());
}

} // namespace
} // namespace button_test
