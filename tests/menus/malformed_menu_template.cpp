// Menu templates in the extended layout, and templates that are odd or broken in ways the
// fuzzer found: each is read within its size, and a refused one leaves no menu behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "user/menu/menu_table.h"
#include "user/menu/menu_template.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds menu templates byte by byte and feeds them to the loader, whole, cut short or malformed.
// Writer appends fields in the extended layout and can be chained, so a test reads like the
// template it describes. Good templates are checked through the resulting menu tree, bad ones
// through a null result and ERROR_INVALID_DATA. The fixture compares the number of live menu
// handles before and after each test, so a test must destroy what it loads.
struct Writer {
    Bytes bytes;

    // Stores the low byte first whatever the host's byte order: 0x0104 becomes 04 01.
    Writer& word(WORD w) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        return *this;
    }
    Writer& dword(DWORD d) { return word(static_cast<WORD>(d & 0xFFFF)).word(static_cast<WORD>(d >> 16)); }
    // Writes UTF-16 units followed by a zero terminator, so an empty text still takes two bytes.
    Writer& text(std::u16string_view s) {
        for (char16_t c : s) word(static_cast<WORD>(c));
        return word(0);
    }
    // Pads to a multiple of four counted from the start of the template, so 10 bytes become 12 and
    // 12 stay 12.
    Writer& align() {
        while (bytes.size() % 4) bytes.push_back(0);
        return *this;
    }
    // An extended item: type, state, id, flags (0x01 popup, 0x80 last), text; a popup's help id.
    Writer& item(DWORD type, DWORD state, DWORD id, WORD flags, std::u16string_view s) {
        align().dword(type).dword(state).dword(id).word(flags).text(s);
        // Only a popup has this extra field, and it is aligned again because the text before it
        // may end off a four-byte boundary.
        if (flags & 0x01) align().dword(0);
        return *this;
    }
};

constexpr DWORD mft_separator = 0x800;
constexpr DWORD mfs_grayed = 0x3;
constexpr DWORD mfs_checked = 0x8;
constexpr WORD popup = 0x01;
constexpr WORD last = 0x80;

// MENUEX: POPUP "&File" { "&Open" 101, SEPARATOR, "E&xit" 102 GRAYED }, "&Help" 200 CHECKED
Bytes extended_sample() {
    Writer w;
    // Version 1, then an offset of 4 counted from the end of these two words, which steps over the
    // help id to the first item.
    w.word(1).word(4).dword(0);
    // The last flag closes only the level it stands in: "E&xit" ends the File popup, so "&Help"
    // belongs to the bar again and ends that.
    w.item(0, 0, 9, popup, u"&File")
            .item(0, 0, 101, 0, u"&Open")
            .item(mft_separator, 0, 0, 0, u"")
            .item(0, mfs_grayed, 102, last, u"E&xit")
            .item(0, mfs_checked, 200, last, u"&Help");
    return w.bytes;
}

std::string text_of(HMENU menu, UINT position) {
    char buffer[64];
    const int n = GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    // A result of zero or less gives an empty string, so a failed lookup shows up as a text
    // mismatch.
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

class MalformedMenuTemplate : public ::testing::Test {
protected:
    // Runs after the test body, so a menu left over from a refused template makes the count
    // differ.
    void TearDown() override { EXPECT_EQ(platform::user::menu_handles().size(), menus_before_); }

private:
    // Initialised when the fixture is constructed, before the test body can create a menu.
    std::size_t menus_before_ = platform::user::menu_handles().size();
};

TEST_F(MalformedMenuTemplate, TheExtendedLayoutBuildsTheSameKindOfTree) {
    const Bytes bytes = extended_sample();
    const HMENU bar = LoadMenuIndirectA(bytes.data());
    ASSERT_TRUE(IsMenu(bar));
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(text_of(bar, 0), "&File");
    EXPECT_EQ(GetMenuItemID(bar, 1), 200u);
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));
    const HMENU file = GetSubMenu(bar, 0);
    ASSERT_TRUE(file);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 101u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(text_of(file, 2), "E&xit");
    // Destroyed before the truncation loop, so that bar and its popup do not count as leftovers in
    // TearDown.
    DestroyMenu(bar);

    // Tries each shorter length from 0 to one byte less than the whole. The buffer stays complete,
    // so only the size passed in tells the reader where to stop.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Cleared each time so that the error of the previous round cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(platform::user::menu_from_template(bytes.data(), n), nullptr) << n;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << n;
    }
}

TEST_F(MalformedMenuTemplate, BrokenTemplatesAreRefused) {
    Writer deep;
    deep.word(1).word(4).dword(0);
    // Each popup is the last item of its level, so the 40 items form a single chain, deeper than
    // the 32 levels allowed.
    for (int i = 0; i < 40; ++i) deep.item(0, 0, 0, popup | last, u"p");
    // Closes the innermost level, leaving the depth as the reason for refusal.
    deep.item(0, 0, 1, last, u"x");

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"version 2", Writer{}.word(2).word(0).word(MF_END).word(1).text(u"x").bytes},
        {"offset past the end", Writer{}.word(0).word(0xFFFF).word(MF_END).word(1).text(u"x").bytes},
        {"standard without MF_END", Writer{}.word(0).word(0).word(0).word(1).text(u"x").bytes},
        {"extended with an offset short of its help id",
         Writer{}.word(1).word(0).item(0, 0, 1, last, u"x").bytes},
        {"extended without a last item", Writer{}.word(1).word(4).dword(0).item(0, 0, 1, 0, u"x").bytes},
        {"extended popup without its help id",
         Writer{}.word(1).word(4).dword(0).align().dword(0).dword(0).dword(0).word(popup | last).text(u"p").bytes},
        {"extended nesting beyond 32 levels", deep.bytes},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(platform::user::menu_from_template(c.bytes.data(), c.bytes.size()), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.what;
    }
}

// A popup whose flags also say MF_SEPARATOR once left its new menu attached to nothing: the
// layout decides, so it is a popup, and destroying the bar takes its menu with it.
TEST_F(MalformedMenuTemplate, APopupStaysAPopupWhateverItsFlagsSay) {
    // The same odd popup is written in both layouts; here the item carries flags and text but no
    // id, as a standard popup does.
    const Bytes standard = Writer{}.word(0).word(0)
                                   .word(MF_POPUP | MF_SEPARATOR | MF_END).text(u"p")
                                   .word(MF_END).word(7).text(u"x").bytes;
    Writer w;
    w.word(1).word(4).dword(0).item(mft_separator, 0, 0, popup | last, u"p").item(0, 0, 7, last, u"x");
    const Bytes extended = w.bytes;

    for (const Bytes* bytes : {&standard, &extended}) {
        const HMENU bar = platform::user::menu_from_template(bytes->data(), bytes->size());
        ASSERT_TRUE(bar);
        const HMENU sub = GetSubMenu(bar, 0);
        ASSERT_TRUE(sub);
        EXPECT_EQ(GetMenuItemID(sub, 0), 7u);
        EXPECT_TRUE(DestroyMenu(bar));
        // The submenu was owned by the bar, so its handle must be dead once the bar is destroyed.
        EXPECT_FALSE(IsMenu(sub));
    }
}

} // namespace
