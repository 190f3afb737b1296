// Completion routines that run on the thread that launched the work, from its message loop,
// instead of on the worker.
#pragma once

#include <boost/function.hpp>
#include <platform/thread_calls.h>

namespace tandro {

namespace detail {

// Runs `report` on the target's thread, or here when that thread has ended. Nobody is left to
// hear of an exception from a completion routine, and it must not unwind the caller's loop.
template <class Report>
void hand_over(const platform::ThreadCallTarget& target, const Report& report) {
    const auto guarded = [report] {
        try {
            report();
        } catch (...) {
        }
    };
    if (!platform::post_thread_call(target, guarded)) guarded();
}

} // namespace detail

// Wraps a completion routine so that the worker hands its report to the thread that made the
// wrapper (the launching thread in `launch(f, in_caller_thread(done))`) and ends at once; that
// thread runs it from whatever loop dispatches its messages next, in the order the workers
// finished. If that thread has ended, the worker runs it. A routine that throws is not called
// again. Lambdas: in_caller_thread<R>(lambda), or in_caller_thread(lambda) for void functions.
template <class R>
boost::function2<void, R, unsigned int> in_caller_thread(
    const boost::function2<void, R, unsigned int>& completion) {
    platform::ThreadCallTarget target = platform::this_thread_calls();
    return [target, completion](R result, unsigned int error_code) {
        detail::hand_over(target, [completion, result, error_code] { completion(result, error_code); });
    };
}

inline boost::function1<void, unsigned int> in_caller_thread(
    const boost::function1<void, unsigned int>& completion) {
    platform::ThreadCallTarget target = platform::this_thread_calls();
    return [target, completion](unsigned int error_code) {
        detail::hand_over(target, [completion, error_code] { completion(error_code); });
    };
}

} // namespace tandro
