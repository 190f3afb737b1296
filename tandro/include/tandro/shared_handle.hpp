// Shared ownership of one Win32 handle: the last copy closes it.
#pragma once

#include <boost/shared_ptr.hpp>
#include <platform/win32/kernel.h>

namespace tandro {

using shared_handle = boost::shared_ptr<void>;

// Wraps a handle; NULL gives an empty share, so a failed creation never reaches CloseHandle.
inline shared_handle make_shared_handle(HANDLE handle) {
    if (!handle) return shared_handle();
    return shared_handle(handle, &::CloseHandle);
}

} // namespace tandro
