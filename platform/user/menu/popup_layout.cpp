/*
 * Works out the geometry of a popup menu before it is shown. One pass measures each item's label
 * and accelerator text with the menu font, the next stacks one rectangle per item from the top
 * down. Labels and accelerators are maximised separately, so they line up as two columns across
 * the whole menu. Painting has to use the same font and the same split at the tab, or the text
 * would not fit the measured widths.
 */
#include "user/menu/popup_layout.h"

#include <algorithm>
#include <string>

#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

namespace platform::user {

namespace {

constexpr int accelerator_gap = 12;

int text_width(HDC dc, std::string_view text) {
    if (text.empty()) return 0;
    const std::string s(text);
    RECT box{0, 0, 0, 0};
    DrawTextA(dc, s.c_str(), -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    return box.right - box.left;
}

} // namespace

HFONT menu_font() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

ItemText split_item_text(std::string_view text) {
    const auto tab = text.find('\t');
    if (tab == std::string_view::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

PopupLayout layout_popup(const std::vector<MenuItem>& items) {
    PopupLayout layout;
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old_font = SelectObject(dc, menu_font());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int check = GetSystemMetrics(SM_CYMENUCHECK);
    // The taller of text and check mark decides, plus 4 pixels of air. A 13 pixel font with a 15
    // pixel check mark gives items of 19 and separators of 19 / 2 = 9.
    const int item_height = std::max<int>(metrics.tmHeight, check) + 4;
    const int separator_height = item_height / 2;
    layout.gutter = GetSystemMetrics(SM_CXMENUCHECK) + 4;

    int label_width = 0, accelerator_width = 0;
    for (const MenuItem& item : items) {
        if (item.is_separator()) continue;
        const ItemText text = split_item_text(item.text);
        label_width = std::max(label_width, text_width(dc, text.label));
        accelerator_width = std::max(accelerator_width, text_width(dc, text.accelerator));
    }
    // The screen DC is shared, so its font is put back before the DC is released.
    SelectObject(dc, old_font);
    ReleaseDC(nullptr, dc);

    // The gap is added only when some item has accelerator text. With a gutter of 17, labels of 60
    // and accelerators of 40, the width is 34 + 60 + 12 + 40 = 146.
    const int inner_width = 2 * layout.gutter + label_width +
                            (accelerator_width ? accelerator_gap + accelerator_width : 0);
    int y = popup_frame;
    for (const MenuItem& item : items) {
        const int h = item.is_separator() ? separator_height : item_height;
        // Separators get a rectangle too, which keeps layout indices equal to item indices.
        layout.items.push_back(RECT{popup_frame, y, popup_frame + inner_width, y + h});
        y += h;
    }
    layout.size = SIZE{inner_width + 2 * popup_frame, y + popup_frame};
    return layout;
}

} // namespace platform::user
