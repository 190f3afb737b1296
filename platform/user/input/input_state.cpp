/*
 * Finds input state: per thread in the caller's queue, process-wide in one object never deleted.
 */
#include "user/input/input_state.h"

#include "user/queue/thread_queues.h"

namespace platform::user {

ThreadInput& thread_input_locked() { return current_queue().input; }

GlobalInput& global_input_locked() {
    static auto* state = new GlobalInput;
    return *state;
}

} // namespace platform::user
