/*
 * Paints a popup from the back forward: menu background and raised edge, then for each item its
 * highlight, text and glyphs. The item rectangles come ready from the layout, and item i is drawn
 * in rectangle i. The colour of an item is chosen once from its enabled and highlighted state and
 * handed down, so that text, check mark and arrow match. Font and background mode are set for the
 * whole pass and put back at the end, while the text colour is left as the last item set it.
 */
#include "user/menu/popup_paint.h"

#include <string>

#include <platform/win32/gdi.h>
#include <platform/win32/text.h>

namespace platform::user {

namespace {

// Menu glyphs come black on white; white is kept as a mask so only the glyph takes `colour`.
void draw_glyph(HDC dc, const RECT& box, UINT glyph, COLORREF colour) {
    const int w = box.right - box.left, h = box.bottom - box.top;
    const HDC mask_dc = CreateCompatibleDC(dc);
    // With one bit per pixel, the glyph's black becomes 0 and its white becomes 1, which is the
    // form the blit below needs.
    const HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    const HGDIOBJ old_mask = SelectObject(mask_dc, mask);
    RECT local{0, 0, w, h};
    DrawFrameControl(mask_dc, &local, DFC_MENU, glyph);

    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ old_brush = SelectObject(dc, brush);
    const COLORREF old_text = SetTextColor(dc, RGB(0, 0, 0));
    // When a monochrome source is blitted to a colour DC, 0 bits take the text colour and 1 bits
    // the background colour. Black and white here make the source all zeros or all ones, as the
    // raster operation requires; other colours would mix bits into the result.
    const COLORREF old_back = SetBkColor(dc, RGB(255, 255, 255));
    constexpr DWORD brush_where_source_is_black = 0x00B8074A; // S ? D : P
    // Where the mask is white the destination stays, so a highlight already filled in shows around
    // the glyph.
    BitBlt(dc, box.left, box.top, w, h, mask_dc, 0, 0, brush_where_source_is_black);
    SetBkColor(dc, old_back);
    SetTextColor(dc, old_text);
    SelectObject(dc, old_brush);
    DeleteObject(brush);

    // A bitmap cannot be deleted while it is selected into a DC, hence the order of these three
    // calls.
    SelectObject(mask_dc, old_mask);
    DeleteObject(mask);
    DeleteDC(mask_dc);
}

void draw_item(HDC dc, const RECT& r, int gutter, const MenuItem& item, COLORREF colour) {
    SetTextColor(dc, colour);
    const ItemText text = split_item_text(item.text);
    // Label and accelerator share this one rectangle, aligned left and right; the layout made it
    // wide enough for both.
    RECT columns{r.left + gutter, r.top, r.right - gutter, r.bottom};
    const std::string label(text.label), accelerator(text.accelerator);
    DrawTextA(dc, label.c_str(), -1, &columns, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accelerator.empty())
        DrawTextA(dc, accelerator.c_str(), -1, &columns, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (item.flags & MF_CHECKED)
        draw_glyph(dc, RECT{r.left, r.top, r.left + gutter, r.bottom}, DFCS_MENUCHECK, colour);
    if (item.is_popup())
        draw_glyph(dc, RECT{r.right - gutter, r.top, r.right, r.bottom}, DFCS_MENUARROW, colour);
}

RECT shifted(const RECT& r, int d) { return RECT{r.left + d, r.top + d, r.right + d, r.bottom + d}; }

} // namespace

void paint_popup(HDC dc, const PopupLayout& layout, const std::vector<MenuItem>& items, int selected) {
    RECT all{0, 0, layout.size.cx, layout.size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);

    const HGDIOBJ old_font = SelectObject(dc, menu_font());
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    // Stops at the shorter of the two lists, so a layout made for fewer items does not cause a
    // read past its end.
    for (std::size_t i = 0; i < items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = items[i];
        const RECT& r = layout.items[i];
        if (item.is_separator()) {
            // The etched line is two pixels high and centred: an item from 20 to 28 gives middle
            // 23 and a line from 23 to 25.
            const int middle = (r.top + r.bottom) / 2 - 1;
            RECT line{r.left + 1, middle, r.right - 1, middle + 2};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool highlighted = static_cast<int>(i) == selected;
        if (highlighted) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        if (item.is_enabled()) {
            draw_item(dc, r, layout.gutter, item, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        } else if (highlighted) {
            // On the highlight a disabled item is drawn flat in gray, without the embossed copy.
            draw_item(dc, r, layout.gutter, item, GetSysColor(COLOR_GRAYTEXT));
        } else {
            // Embossed: a light copy one pixel down and right under the shadow.
            draw_item(dc, shifted(r, 1), layout.gutter, item, GetSysColor(COLOR_3DHILIGHT));
            // Drawn second so that the shadow covers the light copy where the two overlap.
            draw_item(dc, r, layout.gutter, item, GetSysColor(COLOR_3DSHADOW));
        }
    }
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
}

} // namespace platform::user
