// GetWindowLong / SetWindowLong: the window's fields for negative indexes, its extra bytes
// (cbWndExtra) from 0 up.
#include <cstring>

#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/window/send.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

template <class T>
bool extra_fits(const user::Window& window, int index) {
    // The sign test comes first, since the cast would make a negative index huge. With 8 extra
    // bytes, an 8-byte T fits only at index 0 and a 4-byte T at 0 to 4.
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(T) <= window.extra.size();
}

template <class T>
LONG_PTR get_extra(const user::Window& window, int index) {
    user::WindowLock lock(user::window_mutex());
    if (!extra_fits<T>(window, index)) return platform::fail<LONG_PTR>(ERROR_INVALID_INDEX);
    T value;
    // The index need not be a multiple of T's size, so the bytes are copied out and not read
    // through a T pointer.
    std::memcpy(&value, window.extra.data() + index, sizeof value);
    return static_cast<LONG_PTR>(value);
}

// Swaps in the new value and returns the old one under a single lock, so no other caller of these
// functions can change the bytes in between. A LONG slot keeps only the low 32 bits of the value.
template <class T>
LONG_PTR set_extra(user::Window& window, int index, LONG_PTR value) {
    user::WindowLock lock(user::window_mutex());
    if (!extra_fits<T>(window, index)) return platform::fail<LONG_PTR>(ERROR_INVALID_INDEX);
    T previous;
    std::memcpy(&previous, window.extra.data() + index, sizeof previous);
    const T stored = static_cast<T>(value);
    std::memcpy(window.extra.data() + index, &stored, sizeof stored);
    return static_cast<LONG_PTR>(previous);
}

LONG_PTR get_field(const user::Window& window, int index) {
    user::WindowLock lock(user::window_mutex());
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window.procedure.load());
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window.instance);
    // One index has two meanings: a child reports its parent, any other window its owner, and
    // either gives 0 when there is none.
    case GWLP_HWNDPARENT: {
        const user::Window* up = window.is_child() ? window.parent : window.owner;
        return reinterpret_cast<LONG_PTR>(up ? up->handle : nullptr);
    }
    case GWLP_ID: return window.id;
    // Going through LONG extends the sign: where LONG_PTR has 64 bits, a style of 0x80000000 is
    // returned as 0xFFFFFFFF80000000.
    case GWL_STYLE: return static_cast<LONG>(window.style);
    case GWL_EXSTYLE: return static_cast<LONG>(window.ex_style);
    case GWLP_USERDATA: return window.user_data;
    default: return platform::fail<LONG_PTR>(ERROR_INVALID_INDEX);
    }
}

// The style changes go through WM_STYLECHANGING (which may alter them) and WM_STYLECHANGED;
// nothing is redrawn and the frame is not recomputed.
LONG_PTR set_style(user::Window& window, int index, DWORD value) {
    // Any index but GWL_STYLE selects the extended style, so callers must pass one of the two.
    // Binding the reference reads nothing; the field itself is touched only under the lock below.
    DWORD& field = index == GWL_STYLE ? window.style : window.ex_style;
    STYLESTRUCT change{};
    {
        // The lock covers just the copy. It must be free again before the message goes out,
        // because the procedure may call back into these functions and the mutex is not recursive.
        user::WindowLock lock(user::window_mutex());
        change = STYLESTRUCT{field, value};
    }
    user::send_to(window, WM_STYLECHANGING, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(&change));
    {
        user::WindowLock lock(user::window_mutex());
        field = change.styleNew;
    }
    user::send_to(window, WM_STYLECHANGED, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG>(change.styleOld);
}

LONG_PTR set_field(user::Window& window, int index, LONG_PTR value) {
    // Styles and the procedure are dealt with before the lock is taken: set_style locks for itself
    // and sends messages, and the procedure is atomic, so its exchange needs no lock.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return set_style(window, index, static_cast<DWORD>(value));
    if (index == GWLP_WNDPROC)
        return reinterpret_cast<LONG_PTR>(window.procedure.exchange(reinterpret_cast<WNDPROC>(value)));
    user::WindowLock lock(user::window_mutex());
    // Only the two LONG_PTR fields use the slot and the shared swap at the end; the other cases
    // return on their own.
    LONG_PTR* slot = nullptr;
    switch (index) {
    case GWLP_ID: slot = &window.id; break;
    case GWLP_USERDATA: slot = &window.user_data; break;
    case GWLP_HINSTANCE: {
        const auto previous = reinterpret_cast<LONG_PTR>(window.instance);
        window.instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    }
    case GWLP_HWNDPARENT: {
        if (window.is_child()) return platform::fail<LONG_PTR>(ERROR_INVALID_INDEX);
        const auto previous = reinterpret_cast<LONG_PTR>(window.owner ? window.owner->handle : nullptr);
        const auto owner = user::window_handles().get<user::Window>(reinterpret_cast<HWND>(value));
        // A value that names no window, or names the desktop, leaves the window without an owner.
        window.owner = owner && owner.get() != &user::desktop() ? owner.get() : nullptr;
        return previous;
    }
    default: return platform::fail<LONG_PTR>(ERROR_INVALID_INDEX);
    }
    const LONG_PTR previous = *slot;
    *slot = value;
    return previous;
}

} // namespace

// The shared pointer keeps the window alive for the whole call. The sign of the index decides
// between extra bytes and fields, and a bad handle gives 0 with the error set by checked_window.
LONG_PTR GetWindowLongPtrA(HWND handle, int index) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    return index >= 0 ? get_extra<LONG_PTR>(*window, index) : get_field(*window, index);
}

LONG_PTR SetWindowLongPtrA(HWND handle, int index, LONG_PTR value) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    return index >= 0 ? set_extra<LONG_PTR>(*window, index, value) : set_field(*window, index, value);
}

// Extra bytes are read four at a time here, so the last valid index differs from the pointer-sized
// form where LONG_PTR has 64 bits. Field values are cut to a LONG.
LONG GetWindowLongA(HWND handle, int index) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    return static_cast<LONG>(index >= 0 ? get_extra<LONG>(*window, index) : get_field(*window, index));
}

// A negative value is sign-extended on its way into a pointer-sized field: -1 sets all the bits of
// user_data.
LONG SetWindowLongA(HWND handle, int index, LONG value) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    return static_cast<LONG>(index >= 0 ? set_extra<LONG>(*window, index, value)
                                        : set_field(*window, index, value));
}
