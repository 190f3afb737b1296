// The modal loop of a popup menu, on the calling thread: its windows, its input, and what the
// owner is told.
#pragma once

#include <optional>

#include <platform/win32/types.h>

namespace platform::user {

struct TrackRequest {
    HMENU menu = nullptr;
    UINT flags = 0;            // TPM_*
    POINT at{};                // screen coordinates
    HWND owner = nullptr;      // a window of the calling thread
    bool system_menu = false;  // the owner's system menu: commands come as WM_SYSCOMMAND
    bool select_first = false; // opened from the keyboard
};

// The chosen command, or 0 when the menu was cancelled. nullopt, with the error set, when the
// menu cannot be tracked (a bad menu or owner, or this thread already tracks one).
std::optional<UINT> track_menu(const TrackRequest& request);

// The class of the popup menus' windows.
inline constexpr const char* popup_menu_class = "#32768";

} // namespace platform::user
