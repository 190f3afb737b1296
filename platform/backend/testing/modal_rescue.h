// Ending the modal loops of a thread whose call should have returned by now, so a failing
// test fails instead of hanging.
#pragma once

#include <atomic>

#include <platform/win32/types.h>

namespace platform::testing::detail {

// Escape first, then WM_CANCELMODE and WM_CLOSE to the thread's enabled top-level windows,
// again and again (pumping the caller meanwhile) until `done`. Call from another thread.
void end_modal_loops(DWORD thread_id, const std::atomic<bool>& done);

} // namespace platform::testing::detail
