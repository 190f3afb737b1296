// Running a function on a worker thread of its own, with an exception handler and a
// completion routine called on the worker.
#pragma once

#include <memory>
#include <new>
#include <type_traits>

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>
#include <platform/afx/CWinThread.h>
#include <platform/win32/kernel.h>
#include <tandro/context.hpp>
#include <tandro/handlers.hpp>
#include <tandro/registry.hpp>

namespace tandro {

// Exit code of a worker whose thread procedure ran to its end.
inline constexpr DWORD worker_exit_code = 0x0D7E0000u;

// How long `start` waits for the worker to report that it has started.
inline constexpr DWORD start_timeout_ms = 10000;

// The completion routine for a result type: (error code) for void, else (result, error code).
template <class R>
struct completion_type {
    using type = boost::function2<void, R, unsigned int>;
};
template <>
struct completion_type<void> {
    using type = boost::function1<void, unsigned int>;
};
template <class R>
using completion_routine = typename completion_type<R>::type;

namespace detail {

template <class R>
void ignore_completion(R, unsigned int) {}
inline void ignore_completion_void(unsigned int) {}

template <class R>
completion_routine<R> default_completion() {
    if constexpr (std::is_void_v<R>)
        return completion_routine<R>(&ignore_completion_void);
    else
        return completion_routine<R>(&ignore_completion<R>);
}

} // namespace detail

// Everything a worker needs, handed over once from the launcher to the new thread.
template <class R>
struct launch_record {
    completion_routine<R> completion;
    boost::function1<R, unsigned int&> guarded_call;
    // A share, not a bare handle: a launcher whose start wait timed out has dropped its own, and
    // the worker's late signal must still find the event.
    shared_handle started_event;
    shared_handle abort_event;
    shared_handle caller_thread;
};

namespace detail {

template <class R>
void run_guarded(launch_record<R>& record) {
    unsigned int error_code = 0;
    if constexpr (std::is_void_v<R>) {
        try {
            record.guarded_call(error_code);
        } catch (...) {
            error_code = exception_error_code;
        }
        record.completion(error_code);
    } else {
        try {
            R result = record.guarded_call(error_code);
            record.completion(result, error_code);
        } catch (...) {
            record.completion(R(), exception_error_code);
        }
    }
}

} // namespace detail

// The thread procedure of a worker; its parameter is the launch_record, which it owns.
template <class R>
UINT worker_main(LPVOID parameter) {
    std::unique_ptr<launch_record<R>> record(static_cast<launch_record<R>*>(parameter));

    thread_context context{record->abort_event.get(), record->caller_thread.get()};
    mark_worker(&context);
    ::SetEvent(record->started_event.get());
    record->started_event.reset();

    // A completion routine that is empty or throws has nobody to report to; the worker still
    // ends in order instead of taking the process down.
    try {
        detail::run_guarded(*record);
    } catch (...) {
    }
    record.reset();
    return worker_exit_code;
}

template <class R, class Handler, class Completion>
bool worker_entry::start(const boost::function0<R>& function, const Handler& handler,
                         const Completion& completion) {
    HANDLE caller = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                           &caller, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return false;
    shared_handle caller_thread = make_shared_handle(caller);
    shared_handle started_event = make_shared_handle(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!abort_event || !started_event || !caller_thread) return false;

    boost::function1<R, unsigned int&> guarded_call =
        boost::bind<R>(handler, function, boost::placeholders::_1);

    auto* record = new (std::nothrow)
        launch_record<R>{completion_routine<R>(completion), guarded_call, started_event,
                         abort_event, caller_thread};
    if (!record) return false;

    CWinThread* worker = ::AfxBeginThread(&worker_main<R>, record, THREAD_PRIORITY_NORMAL, 0,
                                          CREATE_SUSPENDED, nullptr);
    if (!worker) {
        delete record;
        return false;
    }
    thread_id = worker->m_nThreadID;
    // The thread object closes its own handle when the thread ends, so take one of our own
    // before the thread can run.
    HANDLE own = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), worker->m_hThread, ::GetCurrentProcess(), &own, 0,
                      FALSE, DUPLICATE_SAME_ACCESS);
    worker->ResumeThread();
    thread = make_shared_handle(own);
    if (!thread) return false;
    return ::WaitForSingleObject(started_event.get(), start_timeout_ms) == WAIT_OBJECT_0;
}

template <class F>
using result_of_t = std::invoke_result_t<F&>;

// Runs `function` on a new worker with the default handler and a completion routine that
// does nothing.
template <class F>
worker_entry launch(F function) {
    using R = result_of_t<F>;
    boost::function0<R> stored(function);
    worker_entry entry;
    entry.start(stored, no_throw_exception<R>(), detail::default_completion<R>());
    return entry;
}

// Runs `function` on a new worker with the default handler; `completion` is called on the
// worker with (result, error code), or (error code) for void functions.
template <class F, class Completion>
worker_entry launch(F function, const Completion& completion) {
    using R = result_of_t<F>;
    boost::function0<R> stored(function);
    worker_entry entry;
    entry.start(stored, no_throw_exception<R>(), completion_routine<R>(completion));
    return entry;
}

// As above, with the caller's exception handler.
template <class F, class Handler, class Completion>
worker_entry launch(F function, const Handler& handler, const Completion& completion) {
    using R = result_of_t<F>;
    boost::function0<R> stored(function);
    worker_entry entry;
    entry.start(stored, handler, completion_routine<R>(completion));
    return entry;
}

// A completion routine that calls `method` on `object` with (result, error code, key).
template <class R, class T>
boost::function2<void, R, unsigned int> on_completion(void (T::*method)(R, unsigned int,
                                                                        unsigned long),
                                                      T* object, unsigned long key) {
    return boost::bind(method, object, boost::placeholders::_1, boost::placeholders::_2, key);
}

} // namespace tandro
