// Window classes: what RegisterClass records and every window of the class shares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <platform/win32/window.h>

namespace platform::user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int window_extra = 0;
    HINSTANCE instance = nullptr;
    // Guarded by the window lock (SetClassLongPtr changes them).
    HICON icon = nullptr;
    HICON small_icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu_name;
    std::vector<BYTE> extra;
    int windows = 0; // live windows of the class; a class with windows cannot be unregistered
};

// The class a name (or an atom made with MAKEINTATOM) names, or null. Names ignore case.
std::shared_ptr<WindowClass> find_class(LPCSTR name);
// Registers a class; null with the error set when the name is taken or the data is bad.
std::shared_ptr<WindowClass> register_class(const WNDCLASSEXA& data);
bool unregister_class(LPCSTR name);

} // namespace platform::user
