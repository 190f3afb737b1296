// The page dialog's placement kept in the application profile: read back when persistence is
// turned on, written when the window goes, and ignored when the stored value is damaged.
#include "panes/page_fixture.h"

#include <optional>
#include <string>

#include "afx/app_profile_fixture.h"

namespace page_test {
namespace {

// The profile lives in a private directory, with an application object of its own.
class Persisted : public tests::AppProfileFixture, public PageScene {
protected:
    Persisted() : AppProfileFixture("Page Test") {}

    // A page's window rectangle in the host's client coordinates.
    Rect in_host(const CWnd& wnd) const {
        CRect r;
        wnd.GetWindowRect(r);
        host.ScreenToClient(r);
        return Rect(r);
    }
    Rect page_in_host() const { return in_host(page); }
};

// Where open_page puts the page: at (10, 10), its client area 200 x 100 inside a 1-pixel edge.
const Rect opened{10, 10, 212, 112};

struct StoredCase {
    const char* what;
    std::optional<std::string> value;
    Rect expected;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.what; }

class StoredPlacements : public Persisted, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPlacements, AppliedOnlyWhenAllSixNumbersRead) {
    const StoredCase& c = GetParam();
    if (c.value) {
        ASSERT_TRUE(app().WriteProfileString("Pages", "First", c.value->c_str()));
    }
    open_page();
    page.PersistPlacement("Pages", "First");
    EXPECT_EQ(page_in_host(), c.expected);
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_TRUE(page.m_bPersist);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredPlacements,
    ::testing::Values(StoredCase{"none stored", std::nullopt, opened},
                      StoredCase{"empty", "", opened},
                      StoredCase{"six numbers", "40,30,240,170,1,0", {40, 30, 240, 170}},
                      StoredCase{"blanks before numbers", "40, 30, 240, 170, 1, 0", {40, 30, 240, 170}},
                      StoredCase{"more after the sixth", "40,30,240,170,1,0,junk", {40, 30, 240, 170}},
                      StoredCase{"five numbers", "40,30,240,170,1", opened},
                      StoredCase{"first not a number", "x40,30,240,170,1,0", opened},
                      StoredCase{"a field not a number", "40,30,240,x,1,0", opened},
                      StoredCase{"other separators", "40;30;240;170;1;0", opened}));

TEST_F(Persisted, DestroyingThePageStoresItsPlacement) {
    open_page();
    page.PersistPlacement("Pages", "First");
    page.SetWindowPos(nullptr, 40, 30, 200, 140, SWP_NOZORDER);
    page.DestroyWindow();
    EXPECT_STREQ(app().GetProfileString("Pages", "First"), "40,30,240,170,1,0");

    // The next page persisted under that name comes back there.
    TestPage next;
    ASSERT_TRUE(next.Create(IDD_PAGE_CHILD, &host));
    next.PersistPlacement("Pages", "First");
    EXPECT_EQ(in_host(next), Rect(40, 30, 240, 170));
}

TEST_F(Persisted, AMaximizedPageStoresItsStateAndNormalRectangle) {
    open_page();
    page.PersistPlacement("Pages", "Zoomed");
    page.ShowWindow(SW_SHOWMAXIMIZED);
    page.DestroyWindow();
    EXPECT_STREQ(app().GetProfileString("Pages", "Zoomed"), "10,10,212,112,3,0");
}

TEST_F(Persisted, WithoutPersistenceNothingIsWritten) {
    open_page();
    page.DestroyWindow();
    EXPECT_STREQ(app().GetProfileString("Pages", "First", "unset"), "unset");
}

TEST_F(Persisted, ATopLevelPageStoredOffTheScreenComesBackOntoIt) {
    const LONG sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    CString value;
    value.Format("%d,%d,%d,%d,1,0", sx + 4000, sy + 4000, sx + 4300, sy + 4200);
    ASSERT_TRUE(app().WriteProfileString("Pages", "Top", value));
    TestPage top(IDD_PAGE_TOP);
    ASSERT_TRUE(top.Create(IDD_PAGE_TOP, nullptr));
    ASSERT_EQ(top.GetParent(), nullptr);
    top.PersistPlacement("Pages", "Top");
    const Rect r = Window(top.m_hWnd).rect();
    EXPECT_EQ(r, Rect(sx - 300, sy - 200, sx, sy));
    EXPECT_TRUE(top.IsWindowVisible());
}

} // namespace
} // namespace page_test
