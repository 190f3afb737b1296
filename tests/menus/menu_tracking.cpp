// What the mouse and keys do to an open popup menu, without windows: the tracker and a host
// that records what it is asked to show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "user/menu/menu_tracker.h"
#include "user/menu/popup_place.h"

namespace {

using platform::user::MenuLevel;
using platform::user::MenuTracker;
using State = MenuTracker::State;

// Feeds keys, characters, mouse events and timer ticks straight into a menu tracker and checks its
// open levels, highlighted items and final state. The tracker reports to a recording host in place
// of real windows, which makes each step run at once and in order. Tests call start() first and
// then send events; the state stays tracking until an item is chosen or the menu is cancelled. The
// last tests check the placement functions on their own against the same fixed screen rectangle.
constexpr RECT screen{0, 0, 1024, 768};

struct RecordingHost : platform::user::MenuHost {
    // Kept in call order, so tests can check the sequence as well as which menus were involved.
    std::vector<HMENU> shown, hidden, initialised;
    int selections = 0;
    bool timer = false;
    // Lets a test change a menu at the moment the tracker announces it; empty by default.
    std::function<void(HMENU)> on_init;

    void show(MenuLevel& level) override { shown.push_back(level.menu); }
    void hide(MenuLevel& level) override { hidden.push_back(level.menu); }
    void redraw(MenuLevel&) override {}
    void init_popup(HMENU popup, int) override {
        initialised.push_back(popup);
        if (on_init) on_init(popup);
    }
    void selected(const MenuLevel&) override { ++selections; }
    // Records only the latest request. No clock runs, so a test calls timer() itself.
    void set_timer(bool on) override { timer = on; }
};

enum : UINT { id_open = 10, id_save = 11, id_exit = 12, id_one = 20, id_two = 21, id_sort = 22 };

// &Open, separator, &Recent > (&One, &Two, &Sort), E&xit (grayed), &Save
class Tracking : public ::testing::Test {
protected:
    // Positions in the main menu are 0 Open, 1 separator, 2 Recent, 3 Exit (grayed) and 4 Save.
    // The tests below use these numbers.
    void SetUp() override {
        menu = CreatePopupMenu();
        recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, id_one, "&One");
        AppendMenuA(recent, MF_STRING, id_two, "&Two");
        AppendMenuA(recent, MF_STRING, id_sort, "&Sort");
        AppendMenuA(menu, MF_STRING, id_open, "&Open\tCtrl+O");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "&Recent");
        AppendMenuA(menu, MF_STRING | MF_GRAYED, id_exit, "E&xit");
        AppendMenuA(menu, MF_STRING, id_save, "&Save");
    }
    // Takes recent with it, since that menu is attached as a popup.
    void TearDown() override { DestroyMenu(menu); }

    // Replaces the previous tracker, so a reference from an earlier call must not be used after
    // another start().
    MenuTracker& start(UINT flags = 0) {
        tracker = std::make_unique<MenuTracker>(host, flags, screen);
        EXPECT_TRUE(tracker->open(menu, POINT{100, 100}));
        return *tracker;
    }
    // The centre of an item of an open level, on the screen.
    POINT centre(std::size_t level, int item) const {
        // The level must already be open; its index is 0 for the main menu and 1 for a submenu.
        const MenuLevel& l = *tracker->levels()[level];
        // Item rectangles are relative to the level's frame, so the frame's corner is added to get
        // screen coordinates.
        const RECT& r = l.layout.items[static_cast<std::size_t>(item)];
        return POINT{l.frame.left + (r.left + r.right) / 2, l.frame.top + (r.top + r.bottom) / 2};
    }
    // The index of the highlighted item, or -1 when there is none.
    int selected(std::size_t level) const { return tracker->levels()[level]->selected; }
    std::size_t depth() const { return tracker->levels().size(); }

    HMENU menu = nullptr, recent = nullptr;
    RecordingHost host;
    // Declared after host so that it is destroyed first: closing the tracker calls hide() on the
    // host, which must still exist.
    std::unique_ptr<MenuTracker> tracker;
};

TEST_F(Tracking, OpensAtThePointWithNothingHighlighted) {
    MenuTracker& t = start();
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(t.levels()[0]->frame.left, 100);
    EXPECT_EQ(t.levels()[0]->frame.top, 100);
    EXPECT_EQ(selected(0), -1);
    EXPECT_EQ(host.shown, std::vector<HMENU>{menu});
    EXPECT_EQ(host.initialised, std::vector<HMENU>{menu});
    EXPECT_EQ(t.state(), State::tracking);
}

TEST_F(Tracking, ArrowsSkipSeparatorsAndWrap) {
    MenuTracker& t = start();
    // Each pair is a key and the index expected after it. Down from no highlight gives 0, then
    // skips the separator at 1 to reach 2. The grayed item at 3 is not skipped, and moving past
    // either end wraps between 4 and 0.
    const std::vector<std::pair<UINT, int>> steps = {
            {VK_DOWN, 0}, {VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 4}, {VK_DOWN, 0},
            {VK_UP, 4},   {VK_END, 4},  {VK_HOME, 0}, {VK_UP, 4},   {VK_UP, 3}};
    for (const auto& [key, expected] : steps) {
        t.key_down(key);
        EXPECT_EQ(selected(0), expected) << "after key " << key;
    }
    EXPECT_EQ(t.state(), State::tracking);
}

TEST_F(Tracking, RightEntersASubmenuAndEnterChooses) {
    MenuTracker& t = start();
    // Two Downs land on Recent at index 2, and Right opens it.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT}) t.key_down(key);
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(t.levels()[1]->menu, recent);
    // Opened from the keyboard, a submenu starts with its first item highlighted.
    EXPECT_EQ(selected(1), 0);
    // Beside its parent, level with the item that opened it.
    EXPECT_GE(t.levels()[1]->frame.left, t.levels()[0]->frame.right - 4);
    // Moves from One to Two in the submenu, so Enter chooses id_two.
    t.key_down(VK_DOWN);
    t.key_down(VK_RETURN);
    EXPECT_EQ(t.state(), State::chosen);
    EXPECT_EQ(t.command(), static_cast<UINT>(id_two));
}

TEST_F(Tracking, LeftAndEscapeCloseOneLevelThenEscapeCancels) {
    MenuTracker& t = start();
    // Enter on a popup item opens it and chooses nothing.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) t.key_down(key);
    ASSERT_EQ(depth(), 2u);
    t.key_down(VK_LEFT);
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(selected(0), 2);  // back on the item that opened it
    EXPECT_EQ(host.hidden, std::vector<HMENU>{recent});
    t.key_down(VK_RIGHT);
    // With a submenu open, Escape closes just that level; the second Escape, on the main menu,
    // ends tracking.
    t.key_down(VK_ESCAPE);
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(t.state(), State::tracking);
    t.key_down(VK_ESCAPE);
    EXPECT_EQ(t.state(), State::cancelled);
}

TEST_F(Tracking, AltCancelsEverything) {
    MenuTracker& t = start();
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT}) t.key_down(key);
    // Unlike Escape, this ends tracking at once even with a submenu open.
    t.key_down(VK_MENU);
    EXPECT_EQ(t.state(), State::cancelled);
}

TEST_F(Tracking, DisabledItemsAreHighlightedButNeverChosen) {
    MenuTracker& t = start();
    // From no highlight, Up wraps to 4 and then goes to 3, the grayed item, where Enter has no
    // effect.
    for (UINT key : {VK_UP, VK_UP, VK_RETURN}) t.key_down(key);
    EXPECT_EQ(selected(0), 3);
    EXPECT_EQ(t.state(), State::tracking);
    // The item's own letter and a mouse release on it are refused in the same way as Enter.
    t.character('x');
    EXPECT_EQ(t.state(), State::tracking);
    t.button_up(centre(0, 3), 0);
    EXPECT_EQ(t.state(), State::tracking);
}

// One row of the letter test: the keys typed in order, then the state, command and number of open
// levels expected afterwards.
struct MnemonicCase {
    const char* keys;
    State state;
    UINT command;
    std::size_t depth;
    const char* name;
};

class Mnemonics : public Tracking, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(Mnemonics, LettersActOnTheirItem) {
    const MnemonicCase c = GetParam();
    MenuTracker& t = start();
    for (const char* k = c.keys; *k; ++k) t.character(*k);
    EXPECT_EQ(t.state(), c.state) << c.name;
    // The command has a meaning only after a choice, so rows that stay in tracking leave it at 0
    // unchecked.
    if (c.state == State::chosen) {
        EXPECT_EQ(t.command(), c.command) << c.name;
    }
    EXPECT_EQ(depth(), c.depth) << c.name;
}

// In "rt" the r opens Recent, giving depth 2, and the t is then matched against the submenu, where
// it chooses Two.
INSTANTIATE_TEST_SUITE_P(Keys, Mnemonics, ::testing::Values(
        MnemonicCase{"s", State::chosen, id_save, 1, "unique letter chooses"},
        MnemonicCase{"S", State::chosen, id_save, 1, "case is ignored"},
        MnemonicCase{"o", State::chosen, id_open, 1, "text after the tab is not a mnemonic"},
        MnemonicCase{"r", State::tracking, 0, 2, "a popup opens"},
        MnemonicCase{"rt", State::chosen, id_two, 2, "then its own letters apply"},
        MnemonicCase{"q", State::tracking, 0, 1, "unknown letters do nothing"}));

TEST_F(Tracking, RepeatedLettersCycleWithoutChoosing) {
    // Becomes index 5 and shares its letter with Save at index 4. With two matches a letter only
    // moves the highlight: 4, 5, then back to 4.
    AppendMenuA(menu, MF_STRING, 99, "&Second S");
    MenuTracker& t = start();
    t.character('s');
    EXPECT_EQ(selected(0), 4);
    t.character('s');
    EXPECT_EQ(selected(0), 5);
    t.character('s');
    EXPECT_EQ(selected(0), 4);
    EXPECT_EQ(t.state(), State::tracking);
}

TEST_F(Tracking, MouseHighlightsAndReleaseChooses) {
    MenuTracker& t = start();
    t.mouse_move(centre(0, 0));
    EXPECT_EQ(selected(0), 0);
    t.mouse_move(centre(0, 1));  // the separator
    EXPECT_EQ(selected(0), -1);
    // The menu opens at 100,100, so this point lies outside it.
    t.mouse_move(POINT{5, 5});
    EXPECT_EQ(selected(0), -1);
    // The press only highlights; the choice is made when the button is released.
    t.button_down(centre(0, 4), 0);
    EXPECT_EQ(t.state(), State::tracking);
    t.button_up(centre(0, 4), 0);
    EXPECT_EQ(t.state(), State::chosen);
    EXPECT_EQ(t.command(), static_cast<UINT>(id_save));
}

TEST_F(Tracking, PressOutsideCancels) {
    MenuTracker& t = start();
    // The second argument names the button, 1 being the right one. A press outside cancels
    // whichever button is used.
    t.button_down(POINT{5, 5}, 1);
    EXPECT_EQ(t.state(), State::cancelled);
}

TEST_F(Tracking, RightButtonSelectsOnlyWhenAllowed) {
    MenuTracker& left_only = start();
    left_only.button_up(centre(0, 0), 1);
    EXPECT_EQ(left_only.state(), State::tracking);

    // This destroys the first tracker, so left_only is no longer valid from here on.
    MenuTracker& both = start(TPM_RIGHTBUTTON);
    both.button_up(centre(0, 0), 1);
    EXPECT_EQ(both.state(), State::chosen);
    EXPECT_EQ(both.command(), static_cast<UINT>(id_open));
}

TEST_F(Tracking, HoveringAPopupOpensItAfterTheDelay) {
    MenuTracker& t = start();
    t.mouse_move(centre(0, 2));
    // Hovering only asks for the timer; the submenu stays closed until it fires.
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(depth(), 1u);
    t.timer();
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(selected(1), -1);  // opened by the mouse: nothing highlighted inside yet
    // The timer is switched off once it has done its work.
    EXPECT_FALSE(host.timer);
    // The keys still act on the parent until the user enters the submenu.
    t.key_down(VK_DOWN);
    // The highlight moves from Recent at 2 to the next item, and leaving the opener closes its
    // submenu.
    EXPECT_EQ(selected(0), 3);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(Tracking, MouseIntoTheSubmenuAndOut) {
    MenuTracker& t = start();
    t.button_down(centre(0, 2), 0);  // a press opens a popup at once
    ASSERT_EQ(depth(), 2u);
    t.mouse_move(centre(1, 2));
    EXPECT_EQ(selected(1), 2);
    EXPECT_EQ(selected(0), 2);  // the opener keeps its highlight
    t.mouse_move(centre(0, 2));  // back on the opener: the submenu stays, unhighlighted
    EXPECT_EQ(depth(), 2u);
    EXPECT_EQ(selected(1), -1);
    t.mouse_move(centre(0, 0));  // another item closes it
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(selected(0), 0);
    // Press, drag and release as one gesture: the press opens Recent and the release on its first
    // item chooses One.
    t.button_down(centre(0, 2), 0);
    t.button_up(centre(1, 0), 0);
    EXPECT_EQ(t.state(), State::chosen);
    EXPECT_EQ(t.command(), static_cast<UINT>(id_one));
}

TEST_F(Tracking, TheOwnerMayChangeAPopupBeforeItOpens) {
    host.on_init = [&](HMENU popup) {
        // The callback also runs for the main menu, so the test on recent keeps the extra item out
        // of it.
        if (popup == recent) AppendMenuA(recent, MF_STRING, 23, "&Late");
    };
    MenuTracker& t = start();
    t.character('r');
    ASSERT_EQ(depth(), 2u);
    // Three original items plus the late one, which shows that the items are read after init_popup
    // returns.
    EXPECT_EQ(t.levels()[1]->items.size(), 4u);
    t.character('l');
    EXPECT_EQ(t.command(), 23u);
}

TEST_F(Tracking, GoneOrEmptyMenusDoNotOpen) {
    const HMENU empty = CreatePopupMenu();
    MenuTracker t(host, 0, screen);
    // An empty menu is refused here, and the same handle is refused again below once it has been
    // destroyed.
    EXPECT_FALSE(t.open(empty, POINT{0, 0}));
    DestroyMenu(empty);
    EXPECT_FALSE(t.open(empty, POINT{0, 0}));
    // A refused open must not have shown anything, even briefly.
    EXPECT_TRUE(host.shown.empty());

    MenuTracker& u = start();
    DestroyMenu(recent);  // the item stays but opens nothing
    u.character('r');
    EXPECT_EQ(depth(), 1u);
}

TEST_F(Tracking, ClosingTheTrackerHidesEveryLevel) {
    start();
    // Opens Recent, so two levels are on the screen when the tracker is destroyed.
    tracker->key_down(VK_DOWN);
    tracker->key_down(VK_DOWN);
    tracker->key_down(VK_RIGHT);
    tracker.reset();
    // The deepest level is hidden first, then its parent.
    EXPECT_EQ(host.hidden, (std::vector<HMENU>{recent, menu}));
}

struct PlaceCase {
    POINT at;
    UINT flags;
    POINT expected;
    const char* name;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PopupsStayOnTheScreen) {
    const PlaceCase c = GetParam();
    // Each case places a popup 100 wide and 50 high on the 1024 by 768 screen.
    const RECT r = platform::user::place_popup(SIZE{100, 50}, c.at, c.flags, screen);
    EXPECT_EQ(r.left, c.expected.x) << c.name;
    EXPECT_EQ(r.top, c.expected.y) << c.name;
    EXPECT_EQ(r.right - r.left, 100) << c.name;
}

// Right and bottom alignment at 200,300 give 200-100 and 300-50, so 100,250. At x 1000 the right
// edge would be 1100, past 1024, so the popup flips to 1000-100=900. Right-aligned at x 50 it
// would start at -50 and is pushed in to 0.
INSTANTIATE_TEST_SUITE_P(Flags, Placement, ::testing::Values(
        PlaceCase{{200, 300}, TPM_LEFTALIGN, {200, 300}, "top-left at the point"},
        PlaceCase{{200, 300}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {100, 250}, "bottom-right at the point"},
        PlaceCase{{200, 300}, TPM_CENTERALIGN | TPM_VCENTERALIGN, {150, 275}, "centred"},
        PlaceCase{{1000, 300}, TPM_LEFTALIGN, {900, 300}, "flips left at the right edge"},
        PlaceCase{{200, 750}, TPM_LEFTALIGN, {200, 700}, "flips up at the bottom"},
        PlaceCase{{50, 300}, TPM_RIGHTALIGN, {0, 300}, "pushed in at the left edge"},
        PlaceCase{{-40, -40}, TPM_LEFTALIGN, {0, 0}, "pushed in from off screen"}));

TEST(SubmenuPlacement, RightOfTheParentOrLeftWhenThereIsNoRoom) {
    const RECT parent{100, 100, 200, 300}, item{103, 150, 197, 167};
    RECT r = platform::user::place_submenu(SIZE{80, 60}, item, parent, screen);
    // The submenu starts at the item's right edge, 197, and so overlaps the parent's border, which
    // ends at 200.
    EXPECT_EQ(r.left, 197);
    // Three pixels above the item's top of 150.
    EXPECT_EQ(r.top, 147);
    const RECT far_parent{900, 100, 1000, 300}, far_item{903, 150, 997, 167};
    r = platform::user::place_submenu(SIZE{80, 60}, far_item, far_parent, screen);
    // On the right it would reach 997+80=1077, past the screen, so it goes to the left and ends at
    // the item's left edge.
    EXPECT_EQ(r.right, 903);
    const RECT low_item{103, 740, 197, 757};
    r = platform::user::place_submenu(SIZE{80, 60}, low_item, parent, screen);
    // Starting near 740 with a height of 60 it would pass the bottom, so it is moved up until it
    // ends at 768.
    EXPECT_EQ(r.bottom, 768);
}

} // namespace
