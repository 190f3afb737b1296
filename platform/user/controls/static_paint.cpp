/*
 * Draws a static control by looking up its type in a table that pairs a type with a painter and
 * says whether the parent's brush goes underneath. The background fill comes first, then the
 * painter. The question whether a style takes the parent's colours is answered from the same
 * table, so a caller that asks it before painting agrees with what the painting does. Painters put
 * back the font, colours and modes they change in the DC.
 */
#include "user/controls/static_paint.h"

#include <cstddef>
#include <iterator>

#include <platform/win32/controls.h>
#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/text.h>

#include "user/controls/static_image.h"

namespace platform::user {

namespace {

using Painter = void (*)(HDC, const RECT&, const StaticLook&);

UINT text_format(DWORD style) {
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DT_VCENTER works only on a single line, so word wrapping has to go: SS_CENTER with
    // SS_CENTERIMAGE ends as DT_CENTER, DT_SINGLELINE and DT_VCENTER.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // Every ellipsis style is drawn with the ellipsis at the end.
    if (style & SS_ELLIPSISMASK) format |= DT_END_ELLIPSIS;
    return format;
}

void draw_text(HDC dc, const RECT& client, const StaticLook& look) {
    if (look.text.empty()) return;
    const HGDIOBJ old_font = look.font ? SelectObject(dc, look.font) : nullptr;
    const UINT format = text_format(look.style);
    RECT box = client;
    if (look.enabled) {
        DrawTextA(dc, look.text.c_str(), -1, &box, format);
    } else {
        // Disabled text is embossed: a light copy one pixel down and right under a dark one.
        const int old_mode = SetBkMode(dc, TRANSPARENT);
        const COLORREF old_colour = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        RECT light = RECT{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        DrawTextA(dc, look.text.c_str(), -1, &light, format);
        SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
        // The dark copy goes last to lie on top. Transparent mode keeps its background from
        // painting over the light copy.
        DrawTextA(dc, look.text.c_str(), -1, &box, format);
        SetTextColor(dc, old_colour);
        SetBkMode(dc, old_mode);
    }
    if (old_font) SelectObject(dc, old_font);
}

// Where an image goes: the top-left corner, or centred with SS_CENTERIMAGE.
POINT image_origin(const RECT& client, DWORD style, SIZE size) {
    if (!(style & SS_CENTERIMAGE)) return POINT{client.left, client.top};
    // A 32 wide image in a 100 wide client starts at 34. In a 20 wide client it starts at -6, so
    // both sides are cut equally.
    return POINT{client.left + (client.right - client.left - size.cx) / 2,
                 client.top + (client.bottom - client.top - size.cy) / 2};
}

void draw_icon(HDC dc, const RECT& client, const StaticLook& look) {
    if (!look.icon) return;
    const POINT at = image_origin(client, look.style, icon_size(look.icon));
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, the size used to
    // place it.
    if (look.enabled)
        DrawIconEx(dc, at.x, at.y, look.icon, 0, 0, 0, nullptr, DI_NORMAL);
    else
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(look.icon), 0, at.x, at.y, 0, 0,
                   DST_ICON | DSS_DISABLED);
}

void draw_bitmap(HDC dc, const RECT& client, const StaticLook& look) {
    if (!look.bitmap) return;
    const SIZE size = bitmap_size(look.bitmap);
    const POINT at = image_origin(client, look.style, size);
    if (!look.enabled) {
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(look.bitmap), 0, at.x, at.y, 0, 0,
                   DST_BITMAP | DSS_DISABLED);
        return;
    }
    const HDC source = CreateCompatibleDC(dc);
    if (!source) return;
    const HGDIOBJ old = SelectObject(source, look.bitmap);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before that is deleted; it can be selected into only one
    // DC at a time.
    SelectObject(source, old);
    DeleteDC(source);
}

// The colour is a template argument so that each instance has the plain Painter signature and fits
// the table.
template <int Colour>
void fill(HDC dc, const RECT& client, const StaticLook&) {
    FillRect(dc, &client, GetSysColorBrush(Colour));
}

// FrameRect draws just the border and leaves the inside untouched.
template <int Colour>
void frame(HDC dc, const RECT& client, const StaticLook&) {
    FrameRect(dc, &client, GetSysColorBrush(Colour));
}

template <UINT Sides>
void etch(HDC dc, const RECT& client, const StaticLook&) {
    // DrawEdge takes a rectangle it may change, so it gets a copy.
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_ETCHED, Sides);
}

// Stands in the table for kinds without drawing, so paint_static can call the painter without a
// null test.
void nothing(HDC, const RECT&, const StaticLook&) {}

// One row of the table. The type is stored only for the compile-time check of the row order;
// lookups go by position.
struct Kind {
    DWORD type;
    Painter paint;
    bool parent_colours; // fills with the parent's brush first
};

// The documented colours: "black" is the window frame colour, "gray" the desktop's, "white"
// the window background.
constexpr Kind kinds[] = {
        {SS_LEFT, &draw_text, true},
        {SS_CENTER, &draw_text, true},
        {SS_RIGHT, &draw_text, true},
        {SS_ICON, &draw_icon, true},
        {SS_BLACKRECT, &fill<COLOR_WINDOWFRAME>, false},
        {SS_GRAYRECT, &fill<COLOR_BACKGROUND>, false},
        {SS_WHITERECT, &fill<COLOR_WINDOW>, false},
        {SS_BLACKFRAME, &frame<COLOR_WINDOWFRAME>, false},
        {SS_GRAYFRAME, &frame<COLOR_BACKGROUND>, false},
        {SS_WHITEFRAME, &frame<COLOR_WINDOW>, false},
        {SS_USERITEM, &nothing, false},
        {SS_SIMPLE, &draw_text, true},
        {SS_LEFTNOWORDWRAP, &draw_text, true},
        {SS_OWNERDRAW, &nothing, false},
        {SS_BITMAP, &draw_bitmap, true},
        {SS_ENHMETAFILE, &nothing, true},
        {SS_ETCHEDHORZ, &etch<BF_TOP>, false},
        {SS_ETCHEDVERT, &etch<BF_LEFT>, false},
        {SS_ETCHEDFRAME, &etch<BF_RECT>, false},
};

constexpr bool indexed_by_type() {
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        if (kinds[i].type != i) return false;
    return true;
}
// A row added out of order stops the build instead of giving a style the wrong painter.
static_assert(indexed_by_type());

const Kind& kind_of(DWORD style) {
    const DWORD type = style & SS_TYPEMASK;
    // Undefined kinds draw nothing, like SS_USERITEM.
    return type < std::size(kinds) ? kinds[type] : kinds[SS_USERITEM];
}

} // namespace

bool static_uses_parent_colours(DWORD style) { return kind_of(style).parent_colours; }

void paint_static(HDC dc, const RECT& client, const StaticLook& look, HBRUSH background) {
    const Kind& kind = kind_of(look.style);
    // The fill must precede the painter, or it would cover the text or image.
    if (kind.parent_colours && background) FillRect(dc, &client, background);
    kind.paint(dc, client, look);
}

} // namespace platform::user
