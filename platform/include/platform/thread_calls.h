// Calls handed to a thread and run from its message loops: how work finished on one thread
// reports on the thread that asked for it, whatever loop that thread is in at the time.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// The calls waiting for one thread, delivered through a hidden window the layer keeps for it.
class ThreadCalls;
using ThreadCallTarget = std::shared_ptr<ThreadCalls>;

// The calling thread as a target; the first use makes its call window. Null on a thread whose
// end has begun, or when the window cannot be made.
ThreadCallTarget this_thread_calls();

// Queues `call` to run on the target's thread, in the order of posting, from the next loop that
// dispatches its messages: GetMessage/DispatchMessage, the modal loops of dialogs, message
// boxes, menus and window drags, and waits that pump. A call must not throw. Calls still waiting
// when the thread ends run as it ends (on the terminating thread if it was terminated). False,
// with nothing queued, for a null target or one whose thread has ended (or whose call window
// the program destroyed): the poster runs the call itself then, so a call never gets lost.
bool post_thread_call(const ThreadCallTarget& target, std::function<void()> call);

// Runs the calls waiting for the calling thread now, without dispatching anything else.
void run_thread_calls();

} // namespace platform
