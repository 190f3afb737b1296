// Menus from the resource compiler's menu template: LoadMenuIndirectA and LoadMenuA.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <platform/win32.h>
#include <platform/win32/menu.h>

#include "user/menu/menu_table.h"
#include "user/menu/menu_template.h"
#include "user/resource/resource_store.h"

namespace {

// Writes a template the way the resource compiler does.
struct Template {
    // The header of a standard template: version 0 and offset 0, so the items follow directly
    // after these four bytes.
    std::vector<std::uint8_t> bytes{0, 0, 0, 0};

    // Writes the low byte first, as the template format requires on any host.
    Template& word(WORD w) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(w >> 8));
        return *this;
    }
    // Adds the zero unit that ends the string; without it the next item's words would be read as
    // text.
    Template& text(std::u16string_view s) {
        for (char16_t c : s) word(static_cast<WORD>(c));
        return word(0);
    }
    // A popup has flags and text but no id word, unlike a plain item. Its children follow
    // directly.
    Template& popup(WORD flags, std::u16string_view s) { return word(flags | MF_POPUP).text(s); }
    Template& item(WORD flags, WORD id, std::u16string_view s) { return word(flags).word(id).text(s); }
};

// MENU: POPUP "&File" { "&Open" 101, SEPARATOR, POPUP "Übersicht" { "&Zwei" 301 GRAYED },
// "E&xit" 102 INACTIVE }, "&Help" 200 CHECKED
std::vector<std::uint8_t> sample() {
    Template t;
    // MF_END closes the level it stands in: "&Zwei" ends the inner popup, "E&xit" ends File and
    // "&Help" ends the bar. The item with no flags, id or text is read as a separator.
    t.popup(0, u"&File")
            .item(0, 101, u"&Open")
            .item(0, 0, u"")
            .popup(0, u"\u00dcbersicht")
            .item(MF_END | MF_GRAYED, 301, u"&Zwei")
            .item(MF_END | MF_DISABLED, 102, u"E&xit")
            .item(MF_END | MF_CHECKED, 200, u"&Help");
    return t.bytes;
}

std::string text_of(HMENU menu, UINT position) {
    char buffer[64];
    const int n = GetMenuStringA(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return std::string(buffer, static_cast<std::size_t>(n));
}

// A failed ASSERT here returns from this helper only, so the caller still goes on to destroy the
// menu.
void expect_sample(HMENU bar) {
    ASSERT_TRUE(IsMenu(bar));
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    const HMENU file = GetSubMenu(bar, 0);
    ASSERT_TRUE(file);
    EXPECT_EQ(text_of(bar, 0), "&File");
    EXPECT_EQ(GetMenuItemID(bar, 1), 200u);
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));

    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetMenuItemID(file, 0), 101u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // The text comes back as UTF-8, where U+00DC is C3 9C. The literal is split because the "b"
    // that follows would otherwise be taken as another hex digit.
    EXPECT_EQ(text_of(file, 2), "\xC3\x9c" "bersicht");
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), static_cast<UINT>(MF_DISABLED));

    const HMENU nested = GetSubMenu(file, 2);
    ASSERT_TRUE(nested);
    EXPECT_EQ(GetMenuItemCount(nested), 1);
    // Found from the bar although the item lies two popups down.
    EXPECT_EQ(GetMenuState(bar, 301, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
}

TEST(MenuTemplate, IndirectBuildsTheWholeTree) {
    const auto bytes = sample();
    const HMENU bar = LoadMenuIndirectA(bytes.data());
    expect_sample(bar);
    DestroyMenu(bar);
}

TEST(MenuTemplate, TheHeaderOffsetIsSkipped) {
    auto bytes = sample();
    // This is the low byte of the offset word, which counts from the end of the four-byte header.
    bytes[2] = 4;  // four bytes of header extension before the items
    // The inserted bytes are not a valid item, so the tree comes out right only if the reader
    // skips them.
    bytes.insert(bytes.begin() + 4, {0xAA, 0xBB, 0xCC, 0xDD});
    const HMENU bar = LoadMenuIndirectA(bytes.data());
    expect_sample(bar);
    DestroyMenu(bar);
}

TEST(MenuTemplate, EveryTruncationFailsAndLeavesNoMenu) {
    const auto bytes = sample();
    const std::size_t menus_before = platform::user::menu_handles().size();
    // Passes each length short of the whole while the buffer stays complete, so the reader has to
    // respect the size it is given.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SetLastError(0);
        EXPECT_EQ(platform::user::menu_from_template(bytes.data(), n), nullptr) << n;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << n;
    }
    // Partly built menus must be gone as well, not just missing from the result.
    EXPECT_EQ(platform::user::menu_handles().size(), menus_before);
}

TEST(MenuTemplate, OtherVersionsAndNestingBeyondReasonAreRefused) {
    auto unknown = sample();
    unknown[0] = 2;  // neither the standard (0) nor the extended (1) layout
    EXPECT_EQ(LoadMenuIndirectA(unknown.data()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));

    Template deep;
    // Each popup is the last item of its level, so this is one chain 100 levels deep.
    for (int i = 0; i < 100; ++i) deep.popup(MF_END, u"p");
    deep.item(MF_END, 1, u"x");
    EXPECT_EQ(platform::user::menu_from_template(deep.bytes.data(), deep.bytes.size()), nullptr);
    EXPECT_EQ(LoadMenuIndirectA(nullptr), nullptr);
}

TEST(MenuTemplate, LoadMenuFindsTheResource) {
    using platform::user::resources::Key;
    const auto bytes = sample();
    // Once per process: the store refuses a second resource of the same name.
    static const bool added =
        platform::user::resources::store().add(Key{4, {}}, Key{0, "IDR_SAMPLE"}, 0x409, bytes);
    ASSERT_TRUE(added);
    // The name differs in case from the stored "IDR_SAMPLE", so the lookup must ignore case.
    const HMENU bar = LoadMenuA(nullptr, "idr_sample");
    expect_sample(bar);
    DestroyMenu(bar);

    // A numeric name that was never added, passed as an integer in place of a string pointer.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(4242)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // The name exists, but this module handle is not a known one, so the load fails.
    EXPECT_EQ(LoadMenuA(reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x1234)), "IDR_SAMPLE"), nullptr);
}

} // namespace
