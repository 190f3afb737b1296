// The kernel's handle table (events, mutexes, threads, files) and its pseudo-handles.
#pragma once

#include <memory>

#include <platform/win32/types.h>

#include "kernel/handle_table.h"

namespace platform::kernel {

class Waitable;

HandleTable& handles();

inline const HANDLE current_process_handle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
inline const HANDLE current_thread_handle = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

// The object the process pseudo-handle stands for (never signalled).
const std::shared_ptr<Waitable>& process_object();

} // namespace platform::kernel
