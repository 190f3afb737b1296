/*
 * Converts tools between the caller's TOOLINFOA and the stored Tool, and finds the tool at a mouse
 * position. tool_from leaves the text to set_tool_text, which keeps it as a string, a callback
 * mark or a resource id; fill_tool_info hands the same form back. ToolList holds tools in the
 * order added, with window and id together as the key, and tool_at searches in that order.
 */
#include "user/controls/tooltip_tools.h"

#include <algorithm>
#include <cstring>

#include <platform/win32/window.h>

#include "user/geometry/rects.h"

namespace platform::user {

namespace {

HWND area_window(const Tool& tool) {
    return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.window;
}

bool under(HWND window, HWND ancestor) { return window == ancestor || IsChild(ancestor, window); }

} // namespace

std::optional<Tool> tool_from(const TOOLINFOA* info) {
    if (!info || info->cbSize < TTTOOLINFOA_V1_SIZE) return std::nullopt;
    Tool tool;
    tool.flags = info->uFlags;
    tool.window = info->hwnd;
    tool.id = info->uId;
    tool.rect = info->rect;
    tool.instance = info->hinst;
    // The first layout ends before lParam, so it is read only when cbSize covers the full
    // structure; otherwise lparam stays 0.
    if (info->cbSize >= sizeof(TOOLINFOA)) tool.lparam = info->lParam;
    set_tool_text(tool, info->lpszText, info->hinst);
    return tool;
}

void set_tool_text(Tool& tool, LPCSTR text, HINSTANCE instance) {
    tool.text.clear();
    // LPSTR_TEXTCALLBACKA is a marker and not an address, so it must be caught before the string
    // copy below would read through it.
    tool.text_callback = text == LPSTR_TEXTCALLBACKA;
    tool.text_resource = 0;
    if (tool.text_callback || !text) return;
    if (IS_INTRESOURCE(text)) {
        tool.text_resource = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text));
        tool.instance = instance;
        return;
    }
    tool.text = text;
}

void fill_tool_info(const Tool& tool, TOOLINFOA* info, std::size_t text_capacity) {
    info->uFlags = tool.flags;
    info->hwnd = tool.window;
    info->uId = tool.id;
    info->rect = tool.rect;
    info->hinst = tool.instance;
    if (info->cbSize >= sizeof(TOOLINFOA)) info->lParam = tool.lparam;
    if (tool.text_callback) {
        info->lpszText = LPSTR_TEXTCALLBACKA;
    } else if (tool.text_resource) {
        info->lpszText = MAKEINTRESOURCEA(tool.text_resource);
    } else if (info->lpszText && !IS_INTRESOURCE(info->lpszText) && text_capacity > 0) {
        // The check for a capacity above zero keeps this subtraction from wrapping. A 100-byte
        // text with capacity 80 gives 79 bytes and a terminator at index 79.
        const std::size_t n = std::min(tool.text.size(), text_capacity - 1);
        std::memcpy(info->lpszText, tool.text.data(), n);
        info->lpszText[n] = '\0';
    }
}

bool ToolList::add(Tool tool) {
    if (find(tool.window, tool.id)) return false;
    tools_.push_back(std::move(tool));
    return true;
}

bool ToolList::remove(HWND window, UINT_PTR id) {
    const auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.is(window, id); });
    if (it == tools_.end()) return false;
    tools_.erase(it);
    return true;
}

// The pointer leads into the vector, so a later add or remove can invalidate it.
Tool* ToolList::find(HWND window, UINT_PTR id) {
    const auto it = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) { return t.is(window, id); });
    return it == tools_.end() ? nullptr : &*it;
}

int ToolList::tool_at(HWND window, POINT client) const {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        const Tool& tool = tools_[i];
        const HWND area = area_window(tool);
        // A null area is skipped because MapWindowPoints would take it for the screen. The message
        // may have come to a descendant of the area, hence the mapping below. Where tools overlap,
        // the one added first wins.
        if (!area || !under(window, area)) continue;
        POINT p = client;
        MapWindowPoints(window, area, &p, 1);
        RECT bounds{};
        if (tool.flags & TTF_IDISHWND) GetClientRect(area, &bounds);
        else bounds = tool.rect;
        if (contains(bounds, p)) return static_cast<int>(i);
    }
    return -1;
}

} // namespace platform::user
