// The process-wide registry of launched workers, and its exit-time shutdown.
#pragma once

#include <map>
#include <mutex>

#include <boost/function.hpp>
#include <tandro/shared_handle.hpp>

namespace tandro {

// One launched worker: its id, a handle of its thread and its abort event. Copies share both
// handles.
struct worker_entry {
    DWORD thread_id;
    shared_handle thread;
    shared_handle abort_event;

    // Thread id 0, no thread, a new manual-reset abort event (empty if it cannot be made).
    worker_entry();

    // Starts the worker for `function`; defined in <tandro/launch.hpp>.
    template <class R, class Handler, class Completion>
    bool start(const boost::function0<R>& function, const Handler& handler,
               const Completion& completion);
};

// Workers by thread id, in ascending order. Registering drops the entries of workers that have
// ended; destroying the registry at exit stops the workers that still run.
class worker_registry : public std::map<DWORD, worker_entry> {
public:
    worker_registry() = default;
    worker_registry(const worker_registry&) = delete;
    worker_registry& operator=(const worker_registry&) = delete;

    // Exit-time shutdown: abort every worker, wait for them, terminate those that still run.
    ~worker_registry();

    // True when every registered worker thread has ended within `timeout_ms`, dispatching the
    // calling thread's messages meanwhile. The caller must have exclusive use of the registry.
    bool wait_all(DWORD timeout_ms);

    // What the exit-time shutdown does, for a program that must stop its workers earlier:
    // every abort event set, up to the 5000 ms grace of waiting (messages dispatched), then
    // the workers still running terminated (frozen for good) with 0x0D7EFFFF; again while a
    // worker registered meanwhile still runs.
    void stop_all();
};

// One acquisition of the registry mutex; released exactly once, when it goes.
class registry_lock {
public:
    registry_lock(shared_handle mutex, worker_registry* registry, std::recursive_mutex* fallback);
    ~registry_lock();
    registry_lock(const registry_lock&) = delete;
    registry_lock& operator=(const registry_lock&) = delete;

    shared_handle mutex;
    worker_registry* registry;

private:
    // Engaged only when the system mutex could not be made, so the registry is still guarded.
    std::unique_lock<std::recursive_mutex> fallback_;
};

// Creates the registry and its mutex on first use, then waits for the mutex.
registry_lock lock_registry();

// Drops the entries of ended workers, then adds the entry under its thread id unless a running
// worker holds that id already.
void register_worker(const worker_entry& entry);

} // namespace tandro
