// What the stack takes and gives back: the windows of added panes, deleted when it goes; the
// windows of a refused or failed add, left to the caller; and the frame control it turns into.
#include "panes/stack_fixture.h"

using namespace stack_test;
using platform::testing::MessageBoxWindow;

namespace {

DeletionLog every_pane_in_order(int n) {
    DeletionLog expected;
    for (int i = 0; i < n; i++) {
        expected.push_back({"caption " + std::to_string(i), true});
        expected.push_back({"page " + std::to_string(i), true});
    }
    return expected;
}

struct DestructionCase {
    const char* name;
    bool dialog_gone_first;
    friend void PrintTo(const DestructionCase& c, std::ostream* out) { *out << c.name; }
};

class StackDestruction : public StackTest, public ::testing::WithParamInterface<DestructionCase> {};

} // namespace

TEST_P(StackDestruction, DestroysAndDeletesEveryCaptionAndPage) {
    AddPanes(5);
    std::vector<HWND> windows;
    for (const Pane& pane : panes) windows.insert(windows.end(), {pane.caption->m_hWnd, pane.page->m_hWnd});
    if (GetParam().dialog_gone_first) {
        dialog.DestroyWindow();
        EXPECT_TRUE(log.empty());
    }
    stack.reset();
    EXPECT_EQ(log, every_pane_in_order(5));
    for (HWND window : windows) EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(dialog.m_hWnd != nullptr, !GetParam().dialog_gone_first);
}

INSTANTIATE_TEST_SUITE_P(Cases, StackDestruction,
                         ::testing::Values(DestructionCase{"WithItsWindows", false},
                                           DestructionCase{"AfterTheDialog", true}),
                         CaseName());

namespace {

struct FailureCase {
    const char* name;
    TestStack::Alloc alloc;
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class StackFailedAdd : public StackTest, public ::testing::WithParamInterface<FailureCase> {};

} // namespace

TEST_P(StackFailedAdd, SaysOutOfMemoryAndTheOpenPaneStaysOpen) {
    AddPanes(2);
    const Pane offered = MakePane(2);
    std::unique_ptr<CWnd> caption(offered.caption), page(offered.page);
    stack->m_alloc = GetParam().alloc;

    int result = 0;
    EXPECT_TRUE(screen.run_modal([&] { result = stack->AddPane(caption.get(), page.get()); },
                                 [&] {
                                     const MessageBoxWindow box = screen.wait_for_message_box();
                                     ASSERT_TRUE(box);
                                     EXPECT_EQ(box.message(), "Failed to add a new pane to the stack.\n\nOut of memory.");
                                     EXPECT_EQ(box.buttons(), std::vector<std::string>{"OK"});
                                     box.press(IDOK);
                                 }));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(stack->Expanded(), (std::vector<BOOL>{FALSE, TRUE}));

    // The next layout still shows the open page, and the offered windows were not touched.
    Resize(300, 200);
    EXPECT_TRUE(Window(panes[1].page->m_hWnd).visible());
    EXPECT_EQ(Place(panes[1].page), Rect(0, 60, 300, 200));
    EXPECT_FALSE(Window(caption->m_hWnd).visible());
    EXPECT_EQ(Place(caption.get()), Rect(kCreated));

    // Once memory is back the same windows go in, and the stack owns them from then on.
    stack->m_alloc = TestStack::Alloc::normal;
    ASSERT_EQ(stack->AddPane(caption.get(), page.get()), 2);
    caption.release();
    page.release();
    EXPECT_EQ(stack->Expanded(), (std::vector<BOOL>{FALSE, FALSE, TRUE}));
    stack.reset();
    EXPECT_EQ(log, every_pane_in_order(3));
}

INSTANTIATE_TEST_SUITE_P(Cases, StackFailedAdd,
                         ::testing::Values(FailureCase{"NoRecord", TestStack::Alloc::null},
                                           FailureCase{"BadAlloc", TestStack::Alloc::throws}),
                         CaseName());

namespace {

struct RefusalCase {
    const char* name;
    int caption;  // index into the windows below: 0, 1 the first pane's; 2, 3 new ones; -1 none
    int page;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

const RefusalCase refusal_cases[] = {
    {"NullCaption", -1, 3},         {"NullPage", 2, -1},
    {"OneWindowTwice", 2, 2},       {"CaptionAlreadyAdded", 0, 3},
    {"PageAlreadyAdded", 2, 1},     {"CaptionAddedAsPage", 1, 3},
};

class StackRefusedAdd : public StackTest, public ::testing::WithParamInterface<RefusalCase> {};

} // namespace

// Windows the stack cannot own without deleting one twice or following a null pointer.
TEST_P(StackRefusedAdd, TakesNothingAndChangesNothing) {
    AddPanes(1);
    const Pane fresh = MakePane(1);
    std::unique_ptr<CWnd> caption(fresh.caption), page(fresh.page);
    CWnd* const windows[] = {panes[0].caption, panes[0].page, caption.get(), page.get()};
    const auto pick = [&](int i) { return i < 0 ? nullptr : windows[i]; };
    const std::vector<Rect> before = Places();

    int result = 0;
    // A message box here would be a fault; the driver ends it and run_modal says so.
    EXPECT_TRUE(screen.run_modal([&] { result = stack->AddPane(pick(GetParam().caption), pick(GetParam().page)); },
                                 [] {}));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(stack->Expanded(), std::vector<BOOL>{TRUE});
    EXPECT_EQ(Places(), before);
    stack.reset();
    EXPECT_EQ(log, every_pane_in_order(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, StackRefusedAdd, ::testing::ValuesIn(refusal_cases), CaseName());

TEST_F(StackTest, FrameStaticBecomesAPlainClippingOne) {
    const Window frame(stack->m_hWnd);
    EXPECT_EQ(frame.style() & 7, 0u);
    EXPECT_EQ(frame.style() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);

    // The frame colour a black frame draws is on the probe's border and nowhere on the stack.
    ASSERT_TRUE(screen.wait_until([&] { return !Window(dialog.m_hWnd).picture().empty(); }));
    screen.pump();
    const COLORREF frame_colour = ::GetSysColor(COLOR_WINDOWFRAME);
    const Window probe = Window(dialog.m_hWnd).item(IDC_FRAME_PROBE);
    EXPECT_GT(probe.picture().count(frame_colour), 0u);
    EXPECT_EQ(frame.picture().count(frame_colour), 0u);
}
