// FindResource, LoadResource, LockResource, SizeofResource and FreeResource.
#include "user/resource/module.h"
#include "user/resource/resource_store.h"

#include "kernel/fail.h"

#include <platform/win32/resource.h>

using platform::user::resources::is_program;
using platform::user::resources::key_of;
using platform::user::resources::store;

namespace {

// The common path of both lookups. When no entry is found, the store's own reason is passed on as
// the error code, so the caller can tell what was missing.
HRSRC find(HMODULE module, LPCSTR type, LPCSTR name, std::optional<WORD> language) {
    if (!is_program(module, true)) return platform::fail<HRSRC>(ERROR_INVALID_HANDLE);
    if (!type) return platform::fail<HRSRC>(ERROR_INVALID_PARAMETER);
    const auto found = store().find(key_of(type), key_of(name), language);
    if (!found.entry) return platform::fail<HRSRC>(static_cast<DWORD>(found.missing));
    return store().handle_of(found.entry);
}

} // namespace

// Here the name comes before the type, while find and FindResourceExA take the type first. Both
// are LPCSTR, so the compiler would not notice a swap.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return find(module, type, name, std::nullopt);
}

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
    // Language 0 is the neutral language and is treated as no preference, which makes the call
    // equal to FindResourceA.
    return find(module, type, name, language == 0 ? std::nullopt : std::optional<WORD>(language));
}

// Exchanges the handle from FindResource for a data handle, the kind that LockResource looks up.
HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    if (!is_program(module, true)) return platform::fail<HGLOBAL>(ERROR_INVALID_HANDLE);
    const auto* entry = store().entry_of(resource);
    if (!entry) return platform::fail<HGLOBAL>(ERROR_INVALID_HANDLE);
    return store().data_handle_of(entry);
}

// Returns a pointer straight into the store's entry, with no copy and no lock count to undo.
LPVOID LockResource(HGLOBAL resource_data) {
    const auto* entry = store().entry_of_data(resource_data);
    if (!entry) return platform::fail<LPVOID>(ERROR_INVALID_HANDLE);
    // Resources are read-only; the platform's signature hands them out without const.
    return const_cast<std::uint8_t*>(entry->data.data());
}

// Takes the handle from FindResource, not the one from LoadResource.
DWORD SizeofResource(HMODULE module, HRSRC resource) {
    if (!is_program(module, true)) return platform::fail<DWORD>(ERROR_INVALID_HANDLE);
    const auto* entry = store().entry_of(resource);
    if (!entry) return platform::fail<DWORD>(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(entry->data.size());
}

// FALSE means success for this function. Nothing is released, so a pointer from LockResource is
// unaffected by the call.
BOOL FreeResource(HGLOBAL) { return FALSE; }
