// The tools of a tooltip control: what TTM_ADDTOOL registers, and which tool a mouse position
// is over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <platform/win32/controls.h>

namespace platform::user {

struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;          // with TTF_IDISHWND, the window the tool is
    RECT rect{};              // in `window`'s client coordinates; unused with TTF_IDISHWND
    HINSTANCE instance = nullptr;
    std::string text;
    bool text_callback = false; // LPSTR_TEXTCALLBACK: asked of `window` each time it shows
    UINT text_resource = 0;     // a string resource of `instance`, loaded when shown
    LPARAM lparam = 0;

    bool is(HWND w, UINT_PTR i) const { return window == w && id == i; }
};

// The tool a TOOLINFO describes; nullopt for a null pointer or a size smaller than the first
// layout's.
std::optional<Tool> tool_from(const TOOLINFOA* info);
// Sets the text as TTM_ADDTOOL / TTM_UPDATETIPTEXT take it: a string, LPSTR_TEXTCALLBACK or a
// resource id.
void set_tool_text(Tool& tool, LPCSTR text, HINSTANCE instance);
// Fills a TOOLINFO; the text, if it has a buffer, is copied into at most `text_capacity`
// bytes (terminator included).
void fill_tool_info(const Tool& tool, TOOLINFOA* info, std::size_t text_capacity);

class ToolList {
public:
    bool add(Tool tool);
    bool remove(HWND window, UINT_PTR id);
    Tool* find(HWND window, UINT_PTR id);
    const std::vector<Tool>& all() const { return tools_; }

    // The tool under a point of `window`'s client area (the window a mouse message came to):
    // a TTF_IDISHWND tool is its whole window, another its rectangle in its window. -1 for none.
    int tool_at(HWND window, POINT client) const;

private:
    std::vector<Tool> tools_;
};

} // namespace platform::user
