// What the program did beyond its windows, as the headless screen recorded it for one test.
#include <gtest/gtest.h>

#include "probe.h"

namespace {

using platform::testing::MessageBoxWindow;
using platform::testing::Screen;

bool open_link(const char* link) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.lpVerb = "open";
    info.lpFile = link;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExA(&info);
}

TEST(Records, EachScreenStartsWithNone) {
    {
        Screen screen;
        ASSERT_TRUE(open_link("https://example.org/first"));
        EXPECT_EQ(screen.links(), std::vector<std::string>{"https://example.org/first"});
    }
    Screen screen;
    EXPECT_TRUE(screen.links().empty());
    EXPECT_EQ(screen.clipboard_text(), "");
}

TEST(Records, TheClipboardHoldsWhatCtrlCCopiedFromABox) {
    Screen screen;
    int answer = 0;
    std::string copied;
    EXPECT_TRUE(screen.run_modal([&] { answer = MessageBoxA(nullptr, "Text", "Caption", MB_OK); },
                                 [&] {
                                     const MessageBoxWindow box = screen.wait_for_message_box("Caption");
                                     ASSERT_TRUE(box);
                                     screen.keyboard().chord({VK_CONTROL, 'C'});
                                     screen.wait_until([&] { return !screen.clipboard_text().empty(); });
                                     copied = screen.clipboard_text();
                                     box.press(IDOK);
                                 }));
    EXPECT_EQ(answer, IDOK);
    EXPECT_NE(copied.find("Caption"), std::string::npos) << copied;
    EXPECT_NE(copied.find("Text"), std::string::npos) << copied;
}

} // namespace
