// The Win32-shaped class calls.
#include <cstring>

#include <platform/win32/window.h>

#include "kernel/fail.h"
#include "user/window/text.h"
#include "user/window/window_class.h"
#include "user/window/windows.h"

namespace user = platform::user;

namespace {

// The initialiser is positional, so its order must follow WNDCLASSEXA. The older structure has no
// small icon, hence the final null.
WNDCLASSEXA extended(const WNDCLASSA& c) {
    return WNDCLASSEXA{sizeof(WNDCLASSEXA), c.style,  c.lpfnWndProc,   c.cbClsExtra,
                       c.cbWndExtra,        c.hInstance, c.hIcon,      c.hCursor,
                       c.hbrBackground,     c.lpszMenuName, c.lpszClassName, nullptr};
}

// Copies a class out; its menu name points into the class, which outlives the call.
bool describe(LPCSTR name, WNDCLASSEXA& out) {
    const auto cls = user::find_class(name);
    if (!cls) return platform::fail<bool>(ERROR_CLASS_DOES_NOT_EXIST);
    // SetClassLongPtrA changes these fields under the same mutex, so the copy cannot mix values
    // from before and after a change.
    user::WindowLock lock(user::window_mutex());
    out.style = cls->style;
    out.lpfnWndProc = cls->procedure;
    // The count is not stored separately; it is the size of the class's extra byte buffer.
    out.cbClsExtra = static_cast<int>(cls->extra.size());
    out.cbWndExtra = cls->window_extra;
    out.hInstance = cls->instance;
    out.hIcon = cls->icon;
    out.hCursor = cls->cursor;
    out.hbrBackground = cls->background;
    out.lpszMenuName = cls->menu_name.empty() ? nullptr : cls->menu_name.c_str();
    // This is the caller's own pointer, so it lasts only as long as the argument passed in.
    out.lpszClassName = name;
    out.hIconSm = cls->small_icon;
    return true;
}

// A class long: the class's field for a negative index, its extra bytes from 0 up.
struct ClassField {
    int index;
    ULONG_PTR (*get)(const user::WindowClass&);
    // Null marks a field as read-only; SetClassLongPtrA must test it before calling.
    void (*set)(user::WindowClass&, LONG_PTR);
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. They take no lock themselves; the callers hold the window mutex around them.
constexpr ClassField class_fields[] = {
    {GCLP_HBRBACKGROUND, [](const user::WindowClass& c) { return reinterpret_cast<ULONG_PTR>(c.background); },
     [](user::WindowClass& c, LONG_PTR v) { c.background = reinterpret_cast<HBRUSH>(v); }},
    {GCLP_HCURSOR, [](const user::WindowClass& c) { return reinterpret_cast<ULONG_PTR>(c.cursor); },
     [](user::WindowClass& c, LONG_PTR v) { c.cursor = reinterpret_cast<HCURSOR>(v); }},
    {GCLP_HICON, [](const user::WindowClass& c) { return reinterpret_cast<ULONG_PTR>(c.icon); },
     [](user::WindowClass& c, LONG_PTR v) { c.icon = reinterpret_cast<HICON>(v); }},
    {GCLP_HICONSM, [](const user::WindowClass& c) { return reinterpret_cast<ULONG_PTR>(c.small_icon); },
     [](user::WindowClass& c, LONG_PTR v) { c.small_icon = reinterpret_cast<HICON>(v); }},
    {GCL_STYLE, [](const user::WindowClass& c) { return ULONG_PTR{c.style}; },
     [](user::WindowClass& c, LONG_PTR v) { c.style = static_cast<UINT>(v); }},
    {GCL_CBWNDEXTRA, [](const user::WindowClass& c) { return static_cast<ULONG_PTR>(c.window_extra); }, nullptr},
    {GCL_CBCLSEXTRA, [](const user::WindowClass& c) { return ULONG_PTR{c.extra.size()}; }, nullptr},
    {GCW_ATOM, [](const user::WindowClass& c) { return ULONG_PTR{c.atom}; }, nullptr},
    {GCLP_WNDPROC, [](const user::WindowClass& c) { return reinterpret_cast<ULONG_PTR>(c.procedure); }, nullptr},
};

// Null means the index names no field; the callers then try it as an offset into the extra bytes.
const ClassField* class_field(int index) {
    for (const ClassField& f : class_fields)
        if (f.index == index) return &f;
    return nullptr;
}

// The sign is tested before the cast, which would turn a negative index into a huge offset. The
// whole value must fit: with an 8-byte LONG_PTR and 12 extra bytes, index 4 is accepted and 5 is
// not.
bool extra_slot_fits(const user::WindowClass& cls, int index) {
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= cls.extra.size();
}

} // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* data) {
    // The size must match exactly, so a structure whose cbSize was left unset is rejected before
    // its other fields are used.
    if (!data || data->cbSize != sizeof(WNDCLASSEXA)) return platform::fail<ATOM>(ERROR_INVALID_PARAMETER);
    const auto cls = user::register_class(*data);
    return cls ? cls->atom : 0;
}

// Widens the structure and goes through RegisterClassExA, so both calls register in the same way.
// `ex` lives only for this call.
ATOM RegisterClassA(const WNDCLASSA* data) {
    if (!data) return platform::fail<ATOM>(ERROR_INVALID_PARAMETER);
    const WNDCLASSEXA ex = extended(*data);
    return RegisterClassExA(&ex);
}

// The instance is ignored, here and in the class info calls: a class is looked up by name alone.
BOOL UnregisterClassA(LPCSTR name, HINSTANCE) { return user::unregister_class(name); }

// Leaves cbSize as the caller set it, since describe() does not write that member.
BOOL GetClassInfoExA(HINSTANCE, LPCSTR name, LPWNDCLASSEXA info) {
    if (!info) return platform::fail(ERROR_INVALID_PARAMETER);
    return describe(name, *info);
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR name, LPWNDCLASSA info) {
    if (!info) return platform::fail(ERROR_INVALID_PARAMETER);
    // Filled aside and copied only on success, so a failed lookup leaves the caller's structure
    // untouched. The small icon is dropped, as WNDCLASSA has no member for it.
    WNDCLASSEXA ex{};
    if (!describe(name, ex)) return FALSE;
    *info = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance,
                      ex.hIcon, ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameA(HWND handle, LPSTR buffer, int size) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    return user::copy_text(window->window_class->name, buffer, size);
}

ULONG_PTR GetClassLongPtrA(HWND handle, int index) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    user::WindowClass& cls = *window->window_class;
    user::WindowLock lock(user::window_mutex());
    // Fields come first, then extra bytes. The two cannot clash, because field indexes are
    // negative and extra offsets start at 0.
    if (const ClassField* field = class_field(index)) return field->get(cls);
    if (!extra_slot_fits(cls, index)) return platform::fail<ULONG_PTR>(ERROR_INVALID_INDEX);
    ULONG_PTR value;
    // memcpy is used because the offset may be any byte position, aligned for a ULONG_PTR or not.
    std::memcpy(&value, cls.extra.data() + index, sizeof value);
    return value;
}

// Keeps only the low 32 bits, so a 64-bit pointer or handle needs the Ptr call.
DWORD GetClassLongA(HWND handle, int index) {
    return static_cast<DWORD>(GetClassLongPtrA(handle, index));
}

ULONG_PTR SetClassLongPtrA(HWND handle, int index, LONG_PTR value) {
    const auto window = user::checked_window(handle);
    if (!window) return 0;
    // The change is made in the class object itself, so it shows in every window that refers to
    // that object.
    user::WindowClass& cls = *window->window_class;
    user::WindowLock lock(user::window_mutex());
    if (const ClassField* field = class_field(index)) {
        if (!field->set) return platform::fail<ULONG_PTR>(ERROR_INVALID_INDEX);
        // Read and write happen under one lock, so the value returned is exactly the one replaced.
        // It may be 0, which is also the result for a bad window handle.
        const ULONG_PTR previous = field->get(cls);
        field->set(cls, value);
        return previous;
    }
    if (!extra_slot_fits(cls, index)) return platform::fail<ULONG_PTR>(ERROR_INVALID_INDEX);
    ULONG_PTR previous;
    std::memcpy(&previous, cls.extra.data() + index, sizeof previous);
    std::memcpy(cls.extra.data() + index, &value, sizeof value);
    return previous;
}
