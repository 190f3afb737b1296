/*
 * Measures a tip and draws it into a device context. tip_size gets the text's extent from
 * DrawTextA and adds margins; paint_tip takes the size to fill, draws background and frame, then
 * puts the text inside the same margins. Both use the same helpers for margins, font and format
 * flags, so the text wraps in painting as it did in measuring; changing one side alone would clip
 * or misplace it.
 */
#include "user/controls/tooltip_paint.h"

#include <iterator>

#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

namespace platform::user {

namespace {

struct Margins {
    int x, y;
};

// Inside the one-pixel frame: a plain tip hugs its text, a balloon leaves room for its
// rounded corners.
Margins margins_of(const TipLook& look) { return look.balloon ? Margins{9, 7} : Margins{3, 2}; }

UINT format_of(const TipLook& look) {
    UINT format = look.max_width >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    // Tips drop the mnemonic ampersands rather than underline them.
    return format | (look.no_prefix ? DT_NOPREFIX : DT_HIDEPREFIX);
}

HFONT font_of(const TipLook& look) {
    return look.font ? look.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// A balloon's frame: the rectangle's outline with its corners cut off by `cut` pixels.
void balloon_frame(HDC dc, SIZE size, HBRUSH fill, COLORREF line) {
    constexpr int cut = 3;
    const HPEN pen = CreatePen(PS_SOLID, 1, line);
    const HGDIOBJ old_pen = SelectObject(dc, pen);
    const HGDIOBJ old_brush = SelectObject(dc, fill);
    const int r = size.cx - 1, b = size.cy - 1;
    const POINT outline[] = {{cut, 0},     {r - cut, 0}, {r, cut},     {r, b - cut}, {r - cut, b},
                             {cut, b},     {0, b - cut}, {0, cut},     {cut, 0}};
    for (int y = 1; y < b; ++y) {
        // Rows near the top and bottom shrink to fit the cut corners: row 1 has inset 2 and fills
        // from x = 3 to r - 3, just inside the outline. Pixels outside the corners keep what dc
        // already held.
        const int inset = y < cut ? cut - y : (y > b - cut ? y - (b - cut) : 0);
        RECT row{inset + 1, y, r - inset, y + 1};
        FillRect(dc, &row, fill);
    }
    Polyline(dc, outline, static_cast<int>(std::size(outline)));
    // GDI does not delete a pen that is still selected, and the caller deletes fill, so both leave
    // dc first.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(pen);
}

} // namespace

SIZE tip_size(const TipLook& look) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old_font = SelectObject(dc, font_of(look));
    RECT box{0, 0, look.max_width >= 0 ? look.max_width : 0x7FFF, 0};
    DrawTextA(dc, look.text.c_str(), -1, &box, format_of(look) | DT_CALCRECT);
    SelectObject(dc, old_font);
    ReleaseDC(nullptr, dc);
    const Margins m = margins_of(look);
    // A text of 100 by 13 pixels gives 106 by 17 for a plain tip and 118 by 27 for a balloon.
    return SIZE{box.right - box.left + 2 * m.x, box.bottom - box.top + 2 * m.y};
}

void paint_tip(HDC dc, SIZE size, const TipLook& look) {
    const HBRUSH fill = CreateSolidBrush(look.background);
    const COLORREF line = GetSysColor(COLOR_WINDOWFRAME);
    RECT all{0, 0, size.cx, size.cy};
    if (look.balloon) {
        balloon_frame(dc, size, fill, line);
    } else {
        FillRect(dc, &all, fill);
        const HBRUSH frame = CreateSolidBrush(line);
        FrameRect(dc, &all, frame);
        DeleteObject(frame);
    }
    DeleteObject(fill);

    const Margins m = margins_of(look);
    RECT text{m.x, m.y, size.cx - m.x, size.cy - m.y};
    const HGDIOBJ old_font = SelectObject(dc, font_of(look));
    // In opaque mode the text would bring its own background colour instead of showing the fill.
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old_colour = SetTextColor(dc, look.text_colour);
    DrawTextA(dc, look.text.c_str(), -1, &text, format_of(look));
    SetTextColor(dc, old_colour);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
}

} // namespace platform::user
