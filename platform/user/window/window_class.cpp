/*
 * Keeps the window classes in one map under lower-case names and finds, adds and removes them
 * there. Both public lookup and removal go through find_locked, which relies on the caller holding
 * the window lock. find_class has the system classes registered before it takes that lock, since
 * register_class takes it too.
 */
#include "user/window/window_class.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "kernel/fail.h"
#include "user/controls/button_class.h"
#include "user/controls/static_class.h"
#include "user/dialog/dialog_class.h"
#include "user/window/windows.h"

namespace platform::user {

namespace {

std::string lower(std::string_view name) {
    std::string out(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 0x7F can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct ClassRegistry {
    std::map<std::string, std::shared_ptr<WindowClass>> by_name; // lower-case names
    // Goes up by one per successful registration, 0xC000 and then 0xC001; unregistering does not
    // give a number back.
    ATOM next_atom = 0xC000;
};

// Guarded by the window lock.
ClassRegistry& classes() {
    static auto* registry = new ClassRegistry;
    return *registry;
}

std::shared_ptr<WindowClass> find_locked(LPCSTR name) {
    if (!name) return nullptr;
    ClassRegistry& r = classes();
    // A pointer value that fits in 16 bits is an atom, not an address, and must not be read as a
    // string. The map is keyed by name, so an atom takes a linear search.
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (const auto& [key, cls] : r.by_name)
            if (cls->atom == atom) return cls;
        return nullptr;
    }
    const auto it = r.by_name.find(lower(name));
    return it == r.by_name.end() ? nullptr : it->second;
}

// The system's classes exist before the program names one of them.
void register_system_classes() {
    static std::once_flag once;
    std::call_once(once, [] {
        register_button_class();
        register_static_class();
        dialog::register_dialog_class();
    });
}

} // namespace

std::shared_ptr<WindowClass> find_class(LPCSTR name) {
    register_system_classes();
    WindowLock lock(window_mutex());
    return find_locked(name);
}

std::shared_ptr<WindowClass> register_class(const WNDCLASSEXA& data) {
    // Negative sizes are refused here because the casts to size_t would turn them into huge
    // allocations.
    if (!data.lpszClassName || IS_INTRESOURCE(data.lpszClassName) || !*data.lpszClassName ||
        data.cbClsExtra < 0 || data.cbWndExtra < 0)
        return fail<std::shared_ptr<WindowClass>>(ERROR_INVALID_PARAMETER);
    auto cls = std::make_shared<WindowClass>();
    cls->name = data.lpszClassName;
    cls->style = data.style;
    cls->procedure = data.lpfnWndProc;
    cls->window_extra = data.cbWndExtra;
    cls->instance = data.hInstance;
    cls->icon = data.hIcon;
    cls->small_icon = data.hIconSm;
    cls->cursor = data.hCursor;
    cls->background = data.hbrBackground;
    if (data.lpszMenuName && !IS_INTRESOURCE(data.lpszMenuName))
        cls->menu_name = data.lpszMenuName;
    cls->extra.assign(static_cast<std::size_t>(data.cbClsExtra), 0);

    WindowLock lock(window_mutex());
    ClassRegistry& r = classes();
    // Names that differ only in case share a key, so "Edit" blocks a later "EDIT". The atom is set
    // after the insertion but under the same lock, so no lookup sees the class without it.
    auto [it, inserted] = r.by_name.try_emplace(lower(cls->name), cls);
    if (!inserted) return fail<std::shared_ptr<WindowClass>>(ERROR_CLASS_ALREADY_EXISTS);
    cls->atom = r.next_atom++;
    return cls;
}

bool unregister_class(LPCSTR name) {
    WindowLock lock(window_mutex());
    const std::shared_ptr<WindowClass> cls = find_locked(name);
    if (!cls) return fail<bool>(ERROR_CLASS_DOES_NOT_EXIST);
    if (cls->windows > 0) return fail<bool>(ERROR_CLASS_HAS_WINDOWS);
    // The key comes from the class's own name because the caller may have passed an atom.
    classes().by_name.erase(lower(cls->name));
    return true;
}

} // namespace platform::user
