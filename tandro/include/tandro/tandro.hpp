// tandro: run a function on a worker thread of its own, report its result and error code to a
// completion routine (on the worker, or on the launching thread), guard it with an exception
// handler, let caller and worker signal each other, and stop every worker still running when
// the process ends.
#pragma once

#include <tandro/shared_handle.hpp>
#include <tandro/registry.hpp>
#include <tandro/handlers.hpp>
#include <tandro/context.hpp>
#include <tandro/launch.hpp>
#include <tandro/caller_thread.hpp>
