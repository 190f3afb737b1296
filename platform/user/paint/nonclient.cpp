/*
 * Computes where the parts of a window's caption lie and uses that one layout both for drawing and
 * for hit tests, so what is shown and what is clicked agree. draw_frame copies the window's facts
 * under the window lock and draws after releasing it, from the outside in, through one rectangle
 * that shrinks as each edge is done. hit_test copies its facts the same way, then tries the client
 * area, the caption parts, the sizing edges and the scroll bars in that order. Layout rectangles
 * count from the window's top-left corner, so screen points are shifted before they are compared.
 */
#include "user/paint/nonclient.h"

#include <platform/win32/gdi.h>
#include <platform/win32/icon.h>
#include <platform/win32/text.h>

#include "user/geometry/coordinates.h"
#include "user/geometry/rects.h"
#include "user/paint/window_dc.h"
#include "user/window/frame.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

constexpr int box_width = 16;  // a caption box, inside the bar's 2-pixel margin
constexpr int box_height = 14;
constexpr int icon_size = 16;

// How far the caption bar is set in from the outer edge. The horizontal metric serves for the top
// as well as the sides.
LONG frame_edge(DWORD style, DWORD ex_style) {
    switch (frame_kind(style, ex_style)) {
    case FrameKind::sizing: return GetSystemMetrics(SM_CXFRAME);
    case FrameKind::dialog: return GetSystemMetrics(SM_CXDLGFRAME);
    case FrameKind::thin: return GetSystemMetrics(SM_CXBORDER);
    case FrameKind::none: break;
    }
    return 0;
}

// One of the two box styles is enough to reserve room for both boxes, but only beside a system
// menu and not in a child window.
bool has_boxes(DWORD style) {
    return (style & WS_SYSMENU) && !(style & WS_CHILD) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

// The caption font: the classic bold "MS Sans Serif" 8; made once, never deleted.
HFONT caption_font() {
    // A negative height asks for a character height of 11 units instead of a cell height. The
    // static is initialised on first use, once even if several threads paint.
    static const HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                          DEFAULT_PITCH, "MS Sans Serif");
    return font;
}

// The title is an owned copy, so a change of the window's text during drawing does not disturb it.
struct FrameFacts {
    DWORD style;
    DWORD ex_style;
    RECT rect; // window coordinates
    std::string title;
    HICON icon;
};

// Draws the border and leaves `r` as the area inside it. DrawEdge with BF_ADJUST shrinks `r`
// itself, but FrameRect does not, so each one-pixel frame is followed by a step inwards by hand. A
// sizing frame thus takes 2 + 1 + 1 = 4 pixels a side, a dialog frame 3 and a thin one 1.
void draw_edges(HDC dc, const FrameFacts& f, RECT& r) {
    switch (frame_kind(f.style, f.ex_style)) {
    case FrameKind::sizing:
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_ACTIVEBORDER));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FrameRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        break;
    case FrameKind::dialog:
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        break;
    case FrameKind::thin:
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        break;
    case FrameKind::none: break;
    }
}

void draw_caption(HDC dc, const FrameFacts& f, bool active) {
    const CaptionLayout layout = caption_layout(f.style, f.ex_style, f.rect);
    // The one-pixel row under the bar. The system's caption height includes it, which is why
    // caption_layout makes the bar one pixel shorter.
    RECT line{layout.bar.left, layout.bar.bottom, layout.bar.right, layout.bar.bottom + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
    FillRect(dc, &layout.bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (!is_empty(layout.icon) && f.icon)
        DrawIconEx(dc, layout.icon.left, layout.icon.top, f.icon, icon_size, icon_size, 0, nullptr, DI_NORMAL);
    // The previous font is selected again after the title, so the shared caption font is not left
    // in a DC that is about to be removed.
    const HGDIOBJ old_font = SelectObject(dc, caption_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT title = layout.title;
    // DT_NOPREFIX shows an '&' in a title as it stands, and a title too long for its rectangle
    // ends in an ellipsis.
    DrawTextA(dc, f.title.c_str(), -1, &title, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old_font);
    // A window with one of the two boxes shows the other greyed.
    const auto inactive_without = [&](DWORD box_style) -> UINT { return (f.style & box_style) ? 0 : DFCS_INACTIVE; };
    // The entries refer to rectangles inside `layout`, which must outlive the array.
    const struct {
        const RECT& box;
        UINT state;
    } boxes[] = {{layout.close, DFCS_CAPTIONCLOSE},
                 {layout.maximize, ((f.style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
                                       inactive_without(WS_MAXIMIZEBOX)},
                 {layout.minimize, DFCS_CAPTIONMIN | inactive_without(WS_MINIMIZEBOX)}};
    for (const auto& b : boxes) {
        if (is_empty(b.box)) continue;
        RECT box = b.box;
        DrawFrameControl(dc, &box, DFC_CAPTION, b.state);
    }
}

} // namespace

// Fills the bar from the right with the close, maximize and minimize boxes, then gives the title
// what remains. Without a caption all rectangles stay empty. Only the size of `window_rect`
// counts, since it is moved to the origin first, so draw_frame can pass the window's own rectangle
// and hit_test the screen one.
CaptionLayout caption_layout(DWORD style, DWORD ex_style, const RECT& window_rect) {
    CaptionLayout layout;
    if (!has_caption(style)) return layout;
    const LONG edge = frame_edge(style, ex_style);
    const RECT local = at_origin(window_rect);
    const LONG bar_height =
        GetSystemMetrics((ex_style & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
    layout.bar = RECT{local.left + edge, local.top + edge, local.right - edge, local.top + edge + bar_height};
    LONG right = layout.bar.right - 2;
    const LONG top = layout.bar.top + 2;
    if (style & WS_SYSMENU) {
        // With a bar from x = 4 to 196, the close box spans 178 to 194, maximize 160 to 176 and
        // minimize 144 to 160, and the title ends at 142. Maximize and minimize touch; the close
        // box stands two pixels apart.
        layout.close = RECT{right - box_width, top, right, top + box_height};
        right = layout.close.left - 2;
        if (has_boxes(style)) {
            layout.maximize = RECT{right - box_width, top, right, top + box_height};
            layout.minimize = RECT{layout.maximize.left - box_width, top, layout.maximize.left, top + box_height};
            right = layout.minimize.left - 2;
        }
        // A window with a modal dialog frame keeps its close box but has no icon, so its title
        // starts at the left margin.
        if (!(ex_style & WS_EX_DLGMODALFRAME))
            layout.icon = RECT{layout.bar.left + 2, layout.bar.top + 1, layout.bar.left + 2 + icon_size,
                               layout.bar.top + 1 + icon_size};
    }
    const LONG title_left = is_empty(layout.icon) ? layout.bar.left + 2 : layout.icon.right + 2;
    // In a window too narrow for its boxes the title gets zero width, not a negative one.
    layout.title = RECT{title_left, layout.bar.top, std::max(title_left, right), layout.bar.bottom};
    return layout;
}

void draw_frame(Window& window, bool active) {
    FrameFacts f;
    {
        WindowLock lock(window_mutex());
        // The window's own small icon comes first, then its class's, then the window's big icon.
        // If all are null, the caption keeps the icon's place but draws nothing there.
        f = FrameFacts{window.style, window.ex_style, window.rect, window.text,
                       window.small_icon ? window.small_icon
                                         : (window.window_class->small_icon ? window.window_class->small_icon
                                                                            : window.big_icon)};
    }
    // Leaves before a DC is made when there is neither an inset at the top, a frame nor a client
    // edge to draw.
    if (frame_insets(f.style, f.ex_style).top == 0 && frame_kind(f.style, f.ex_style) == FrameKind::none &&
        !(f.ex_style & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)))
        return;
    // The region of a frame DC leaves out the client area, so nothing drawn here can cover the
    // window's contents.
    const HDC dc = make_window_dc(window, DcArea::frame);
    RECT r = at_origin(f.rect);
    draw_edges(dc, f, r);
    if (has_caption(f.style)) {
        draw_caption(dc, f, active);
        // The client edges begin below the extra row that draw_caption fills under the bar.
        r.top = caption_layout(f.style, f.ex_style, f.rect).bar.bottom + 1;
    }
    if (f.ex_style & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (f.ex_style & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // Releasing the DC is what brings the finished frame to the screen.
    release_window_dc(window.handle, dc);
}

LRESULT hit_test(Window& window, POINT screen) {
    RECT outer;
    RECT client;
    DWORD style;
    DWORD ex_style;
    {
        // Rectangles and styles are read under one lock, so they belong to the same state of the
        // window.
        WindowLock lock(window_mutex());
        outer = screen_rect_locked(window);
        const POINT origin = client_origin_locked(window);
        client = offset(at_origin(window.client), origin.x, origin.y);
        style = window.style;
        ex_style = window.ex_style;
    }
    if (!contains(outer, screen)) return HTNOWHERE;
    if (contains(client, screen)) return HTCLIENT;
    const POINT local{screen.x - outer.left, screen.y - outer.top};
    const CaptionLayout layout = caption_layout(style, ex_style, outer);
    // The order matters: the boxes and the icon lie within the bar, so the bar comes last and
    // answers for what they leave over.
    const struct {
        const RECT& part;
        LRESULT code;
    } parts[] = {{layout.close, HTCLOSE},   {layout.maximize, HTMAXBUTTON}, {layout.minimize, HTMINBUTTON},
                 {layout.icon, HTSYSMENU},  {layout.bar, HTCAPTION}};
    for (const auto& p : parts)
        if (contains(p.part, local)) return p.code;
    if (frame_kind(style, ex_style) == FrameKind::sizing) {
        const LONG edge = GetSystemMetrics(SM_CXFRAME);
        // Corners reach along both edges by the frame width plus one box width. With a 4-pixel
        // frame that is 20 pixels: in a window 200 wide, local point (10, 2) is the top-left
        // corner and (50, 2) the top edge. Corners are tested before plain edges, which would
        // otherwise claim their points.
        const LONG corner = edge + box_width;
        const LONG w = width(outer);
        const LONG h = height(outer);
        const bool left = local.x < edge, right = local.x >= w - edge;
        const bool top = local.y < edge, bottom = local.y >= h - edge;
        const bool near_left = local.x < corner, near_right = local.x >= w - corner;
        const bool near_top = local.y < corner, near_bottom = local.y >= h - corner;
        if ((top && near_left) || (left && near_top)) return HTTOPLEFT;
        if ((top && near_right) || (right && near_top)) return HTTOPRIGHT;
        if ((bottom && near_left) || (left && near_bottom)) return HTBOTTOMLEFT;
        if ((bottom && near_right) || (right && near_bottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // `client` is in screen coordinates, hence the subtraction before comparing with `local`. Each
    // scroll bar test leaves out the other bar's strip, so the square where the two meet falls
    // through to HTBORDER.
    if ((style & WS_VSCROLL) && local.x >= client.right - outer.left && local.y < client.bottom - outer.top)
        return HTVSCROLL;
    if ((style & WS_HSCROLL) && local.y >= client.bottom - outer.top && local.x < client.right - outer.left)
        return HTHSCROLL;
    return HTBORDER;
}

} // namespace platform::user
