// Finding windows by class, text, id and thread, below a window or anywhere.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::Screen;
using platform::testing::Window;
using platform::testing::WindowQuery;

// The table cannot name alpha's window, which does not exist until the fixture is built, so
// under_alpha asks the test to fill in the query's under field at run time.
struct FindCase {
    const char* what;
    WindowQuery query;
    bool under_alpha;
    std::vector<std::string> expected;  // window texts, in the order found
};

// alpha (top-level) > beta (id 7), gamma (id 8, hidden) > delta (id 7)
class Find : public ::testing::TestWithParam<FindCase> {
protected:
    Screen screen;
    Probe alpha{{40, 40, 340, 240}, Probe::framed, RGB(0, 0, 0), "alpha"};
    // Keyed by window text. A name in a case's expected list must be one of the keys SetUp adds,
    // since operator[] would insert an empty Window for any other.
    std::map<std::string, Window> named;

    void SetUp() override {
        named["alpha"] = alpha.window();
        named["beta"] = Window(create_probe_child(alpha.handle(), 7, "beta", {0, 0, 50, 50}));
        // Without WS_VISIBLE gamma is hidden, and so delta below it does not count as visible
        // either, though its own style has WS_VISIBLE. The visible_only case rests on this.
        named["gamma"] = Window(create_probe_child(alpha.handle(), 8, "gamma", {60, 0, 160, 100},
                                                   WS_CHILD));
        named["delta"] = Window(create_probe_child(named["gamma"].handle(), 7, "delta",
                                                   {0, 0, 20, 20}));
    }
};

TEST_P(Find, FindsTheMatchingWindowsInZOrder) {
    FindCase c = GetParam();
    if (c.under_alpha) c.query.under = named["alpha"];
    std::vector<Window> expected;
    for (const std::string& name : c.expected) expected.push_back(named[name]);
    EXPECT_EQ(screen.find_all(c.query), expected) << c.what;
    // The single search must agree with the head of the full list, and give an empty Window when
    // nothing matches.
    EXPECT_EQ(screen.find(c.query), expected.empty() ? Window{} : expected.front()) << c.what;
}

// Id 7 is given to both beta and delta: searching all depths under alpha finds the two, while
// descend = false stops at alpha's own children and leaves beta. Cases with under_alpha false keep
// the default under and search everywhere.
INSTANTIATE_TEST_SUITE_P(
    Queries, Find,
    ::testing::Values(
        FindCase{"by text anywhere", {.text = "delta"}, false, {"delta"}},
        FindCase{"class names ignore case", {.class_name = "testingPROBE"}, true,
                 {"beta", "gamma", "delta"}},
        FindCase{"by id, all depths", {.id = 7}, true, {"beta", "delta"}},
        FindCase{"by id, first level", {.id = 7, .descend = false}, true, {"beta"}},
        FindCase{"top level", {.text = "alpha", .descend = false}, false, {"alpha"}},
        FindCase{"a child is not top level", {.text = "beta", .descend = false}, false, {}},
        FindCase{"hidden windows are found", {.text = "gamma"}, false, {"gamma"}},
        FindCase{"unless visible ones are asked for", {.text = "delta", .visible_only = true},
                 false, {}},
        FindCase{"every field must match", {.text = "beta", .id = 8}, false, {}}));

TEST(FindWindows, ByOwningThread) {
    Screen screen;
    Probe here({10, 10, 110, 110});
    std::atomic<HWND> there{nullptr};
    std::atomic<bool> stop{false};
    // A window belongs to the thread that creates it and can be destroyed only there, so the
    // lambda holds its probe until stop is set and then destroys it on its own thread.
    auto other = screen.run_on_thread([&] {
        Probe probe({200, 10, 300, 110});
        there = probe.handle();
        screen.wait_until([&] { return stop.load(); });
    });
    ASSERT_TRUE(screen.wait_until([&] { return there.load() != nullptr; }));

    EXPECT_EQ(screen.windows_of_thread(other.thread_id()), std::vector{Window(there.load())});
    // The class name keeps other windows this thread may own out of the result.
    EXPECT_EQ(screen.find_all({.class_name = Probe::class_name(), .thread = GetCurrentThreadId()}),
              std::vector{here.window()});
    stop = true;
    EXPECT_TRUE(other.wait());
}

TEST(FindWindows, AGoneWindowAnswersEmptily) {
    Screen screen;
    HWND gone = nullptr;
    {
        Probe probe({10, 10, 110, 110});
        gone = probe.handle();
    }
    const Window window(gone);
    EXPECT_FALSE(window.exists());
    EXPECT_EQ(window.rect(), platform::testing::Rect{});
    EXPECT_EQ(window.text(), "");
    EXPECT_EQ(window.class_name(), "");
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(window.children().empty());
    EXPECT_FALSE(window.item(7));
    // A gone parent must not be taken for an unset one, which would search everywhere.
    EXPECT_TRUE(screen.find_all({.under = window}).empty());
}

} // namespace
