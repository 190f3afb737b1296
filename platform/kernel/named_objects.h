// Creating events and mutexes, with or without a name. A second creation under a name that is
// alive opens the same object and reports ERROR_ALREADY_EXISTS; a name held by an object of
// another kind fails with ERROR_INVALID_HANDLE. Names are local to the process.
#pragma once

#include <memory>
#include <string>

#include <platform/win32/kernel.h>

#include "kernel/fail.h"
#include "kernel/handles.h"

namespace platform::kernel {

// The live object of that name, or null. `name` non-empty.
std::shared_ptr<Object> find_named(const std::string& name);
void add_named(const std::string& name, const std::shared_ptr<Object>& object);
// Serialises look-up and creation under a name.
std::unique_lock<std::mutex> lock_names();

inline HANDLE open_handle_to(std::shared_ptr<Object> object, DWORD last_error) {
    HANDLE handle = handles().insert(std::move(object));
    if (!handle) return fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    SetLastError(last_error);
    return handle;
}

template <class T, class Make>
HANDLE create_named(LPCSTR name, Make make) {
    if (!name || !*name) return open_handle_to(make(), ERROR_SUCCESS);
    auto lock = lock_names();
    const std::string key(name);
    if (auto existing = find_named(key)) {
        if (!std::dynamic_pointer_cast<T>(existing)) return fail<HANDLE>(ERROR_INVALID_HANDLE, nullptr);
        return open_handle_to(std::move(existing), ERROR_ALREADY_EXISTS);
    }
    std::shared_ptr<Object> object = make();
    add_named(key, object);
    return open_handle_to(std::move(object), ERROR_SUCCESS);
}

} // namespace platform::kernel
