// Closing and duplicating handles, and the pseudo-handles of the process.
#include <unistd.h>

#include "kernel/fail.h"
#include "kernel/handles.h"
#include "kernel/thread.h"
#include "kernel/waitable.h"

namespace k = platform::kernel;

namespace {

bool is_pseudo(HANDLE handle) {
    return handle == k::current_process_handle || handle == k::current_thread_handle;
}

// Turns the pseudo-handles, which are not in the table, into the objects they stand for, so that
// duplicating one yields a real handle. For the thread pseudo-handle that is the calling thread,
// which other threads can then name through the duplicate.
std::shared_ptr<k::Object> object_of(HANDLE handle) {
    if (handle == k::current_process_handle) return k::process_object();
    if (handle == k::current_thread_handle) return k::current_thread_shared();
    return k::handles().find(handle);
}

} // namespace

BOOL CloseHandle(HANDLE handle) {
    // The table holds no entry for a pseudo-handle, so closing one succeeds without effect.
    if (is_pseudo(handle)) return TRUE;
    // The object may be destroyed here; its destructor can take the layer's locks.
    if (!k::handles().remove(handle)) return platform::fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

BOOL DuplicateHandle(HANDLE source_process, HANDLE source, HANDLE target_process, LPHANDLE target,
                     DWORD, BOOL, DWORD options) {
    // Only this process exists for the layer.
    if (source_process != k::current_process_handle || target_process != k::current_process_handle)
        return platform::fail(ERROR_INVALID_HANDLE);
    auto object = object_of(source);
    if (!object) return platform::fail(ERROR_INVALID_HANDLE);
    // A null target makes no duplicate; with DUPLICATE_CLOSE_SOURCE the call then just closes the
    // source.
    if (target) {
        HANDLE duplicate = k::handles().insert(object);
        if (!duplicate) return platform::fail(ERROR_NOT_ENOUGH_MEMORY);
        *target = duplicate;
    }
    // The duplicate holds its own share, so removing the source leaves the object alive.
    if ((options & DUPLICATE_CLOSE_SOURCE) && !is_pseudo(source)) k::handles().remove(source);
    return TRUE;
}

HANDLE GetCurrentProcess() { return k::current_process_handle; }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
