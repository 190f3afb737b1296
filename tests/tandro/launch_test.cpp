// Launching functions: where the completion routine runs, what it receives, how workers end.
#include <atomic>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>
#include <platform/afx/CString.h>
#include <tandro/tandro.hpp>

#include "worker_probe.h"

namespace {

using boost::placeholders::_1;

// Launches small functions that return or throw and checks what their completion routine is told.
// The function's result, or what an exception handler makes of its exception, travels with an
// error code to the completion routine, which runs on the worker before the thread ends.
// WorkerProbe records that call for most tests; others use their own lambda or struct and wait for
// the thread before reading what it stored. The remaining tests look at the worker's exit code and
// at who owns an entry's handles.
int returns_345() { return 345; }
int throws_cstring() { throw CString("failed"); }
int throws_runtime_error() { throw std::runtime_error("failed"); }
void void_throws() { throw 7; }

// Catches CString only, like a caller's own handler would.
struct CatchingHandler {
    int operator()(boost::function0<int> function, unsigned int& error_code) const {
        try {
            return function();
        } catch (CString&) {
            // The code set here and the value returned are what the completion routine receives,
            // in place of the defaults.
            error_code = 333;
            return 456;
        }
    }
};

// Sets its own code, then lets the exception go on.
struct LeakyHandler {
    int operator()(boost::function0<int> function, unsigned int& error_code) const {
        error_code = 55;
        return function();
    }
};

// The key given to on_completion comes back unchanged as the last argument. The thread recorded by
// the probe must be the worker's and not the one that launched it.
TEST(Launch, CompletionRunsOnTheWorkerWithResultErrorCodeAndKey) {
    WorkerProbe probe;
    tandro::worker_entry entry =
        tandro::launch(boost::bind(&returns_345), tandro::on_completion(&WorkerProbe::complete, &probe, 777));
    ASSERT_TRUE(probe.wait(entry));
    EXPECT_NE(entry.thread_id, 0u);
    EXPECT_EQ(probe.thread, entry.thread_id);
    EXPECT_NE(probe.thread, ::GetCurrentThreadId());
    EXPECT_EQ(probe.result, 345);
    EXPECT_EQ(probe.error_code, 0u);
    EXPECT_EQ(probe.key, 777ul);
}

struct OutcomeCase {
    const char* name;
    // Null stands for an empty boost::function, which throws when it is called.
    int (*function)();
    bool custom_handler;
    int result;
    unsigned int error_code;

    // Lets gtest show a failing case by its name; otherwise it would print the bytes of the
    // struct.
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class LaunchOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(LaunchOutcome, CompletionReceives) {
    const OutcomeCase& c = GetParam();
    WorkerProbe probe;
    boost::function0<int> function;
    // Assigned only when there is a function, so that a null case leaves the object
    // default-constructed and empty.
    if (c.function) function = c.function;
    auto completion = tandro::on_completion(&WorkerProbe::complete, &probe, 888);
    tandro::worker_entry entry = c.custom_handler
                                     ? tandro::launch(function, CatchingHandler(), completion)
                                     : tandro::launch(function, completion);
    ASSERT_TRUE(probe.wait(entry));
    EXPECT_EQ(probe.result, c.result);
    EXPECT_EQ(probe.error_code, c.error_code);
    // A completion routine that returns normally is called once; a second call happens only after
    // it throws, as tested further down.
    EXPECT_EQ(probe.calls.load(), 1);
}

// An exception that reaches the library gives result 0 and code 0xFFFFFFFF, whatever its type.
// CatchingHandler turns a CString into 456 and 333 but lets the rest through, including the
// exception from calling an empty function, so those rows match the default ones.
INSTANTIATE_TEST_SUITE_P(
    Handlers, LaunchOutcome,
    ::testing::Values(
        OutcomeCase{"default_returns", &returns_345, false, 345, 0},
        OutcomeCase{"default_throws_cstring", &throws_cstring, false, 0, 0xFFFFFFFF},
        OutcomeCase{"default_throws_other", &throws_runtime_error, false, 0, 0xFFFFFFFF},
        OutcomeCase{"default_empty", nullptr, false, 0, 0xFFFFFFFF},
        OutcomeCase{"custom_returns", &returns_345, true, 345, 0},
        OutcomeCase{"custom_catches_cstring", &throws_cstring, true, 456, 333},
        OutcomeCase{"custom_passes_other", &throws_runtime_error, true, 0, 0xFFFFFFFF},
        OutcomeCase{"custom_empty", nullptr, true, 0, 0xFFFFFFFF}),
    [](const auto& each) { return std::string(each.param.name); });

// LeakyHandler stores 55 before it calls the function. Since the CString then leaves the handler,
// that 55 is replaced by 0xFFFFFFFF and the result is 0.
TEST(Launch, HandlerCodeIsLostWhenItsExceptionEscapes) {
    WorkerProbe probe;
    tandro::worker_entry entry = tandro::launch(boost::bind(&throws_cstring), LeakyHandler(),
                                                tandro::on_completion(&WorkerProbe::complete, &probe, 1));
    ASSERT_TRUE(probe.wait(entry));
    EXPECT_EQ(probe.result, 0);
    EXPECT_EQ(probe.error_code, 0xFFFFFFFFu);
}

// With no result to pass on, the completion routine takes only the error code. One function throws
// an int, which is no std::exception, and the other is empty; both must give the same code.
TEST(Launch, VoidFunctionReportsItsErrorCode) {
    boost::function0<void> empty;
    for (const boost::function0<void>& function : {boost::function0<void>(&void_throws), empty}) {
        // Starts at a value that no outcome here produces, so a completion routine that is not
        // called shows up.
        std::atomic<unsigned int> seen{12345};
        boost::function1<void, unsigned int> completion = [&seen](unsigned int code) { seen = code; };
        tandro::worker_entry entry = tandro::launch(function, completion);
        ASSERT_EQ(::WaitForSingleObject(entry.thread.get(), 10000), WAIT_OBJECT_0);
        EXPECT_EQ(seen.load(), 0xFFFFFFFFu);
    }
}

TEST(Launch, OneArgumentFormRunsTheFunctionAndEndsWithTheWorkerExitCode) {
    // Static, so the lambda can use it without a capture.
    static std::atomic<DWORD> ran_on{0};
    tandro::worker_entry entry = tandro::launch([] { ran_on = ::GetCurrentThreadId(); });
    ASSERT_EQ(::WaitForSingleObject(entry.thread.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(ran_on.load(), entry.thread_id);
    DWORD code = 0;
    ASSERT_TRUE(::GetExitCodeThread(entry.thread.get(), &code));
    // The exit code is the same fixed value whether there is no completion routine, an empty one,
    // or one that threw once. It says nothing of the function's outcome.
    EXPECT_EQ(code, 0x0D7E0000u);
}

TEST(Launch, ThrowingCompletionRoutineDoesNotEndTheProcess) {
    // Throws on each call, so the repeated call after the first failure throws as well and must
    // also be contained.
    boost::function1<void, unsigned int> completion = [](unsigned int) { throw 1; };
    tandro::worker_entry entry = tandro::launch([] {}, completion);
    ASSERT_EQ(::WaitForSingleObject(entry.thread.get(), 10000), WAIT_OBJECT_0);
    boost::function1<void, unsigned int> empty;
    tandro::worker_entry second = tandro::launch([] {}, empty);
    ASSERT_EQ(::WaitForSingleObject(second.thread.get(), 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeThread(second.thread.get(), &code);
    EXPECT_EQ(code, 0x0D7E0000u);
}

// A completion routine that throws on its first call is called once more, with the error code
// and a default result.
TEST(Launch, ThrowingCompletionIsCalledAgainWithTheErrorCode) {
    struct Calls {
        std::vector<std::pair<int, unsigned int>> seen;
        void complete(int result, unsigned int code, unsigned long) {
            seen.emplace_back(result, code);
            // Recorded before throwing, so the failed call is in the list too. Only the first call
            // throws.
            if (seen.size() == 1) throw std::runtime_error("completion failed");
        }
    } calls;
    tandro::worker_entry entry =
        tandro::launch(boost::bind(&returns_345), tandro::on_completion(&Calls::complete, &calls, 5));
    ASSERT_EQ(::WaitForSingleObject(entry.thread.get(), 10000), WAIT_OBJECT_0);
    // First the real outcome, 345 with code 0, then the repeat with the default result 0 and
    // 0xFFFFFFFF. Reading the list without a lock is fine because the worker has ended.
    EXPECT_EQ(calls.seen, (std::vector<std::pair<int, unsigned int>>{{345, 0}, {0, 0xFFFFFFFF}}));
    DWORD code = 0;
    ASSERT_TRUE(::GetExitCodeThread(entry.thread.get(), &code));
    EXPECT_EQ(code, 0x0D7E0000u);
}

TEST(Launch, CopiesOfAnEntryShareItsHandles) {
    tandro::worker_entry entry = tandro::launch([] {});
    tandro::worker_entry copy = entry;
    EXPECT_EQ(copy.thread.get(), entry.thread.get());
    EXPECT_EQ(copy.abort_event.get(), entry.abort_event.get());
    // The entry and its copy are the two owners, so launch() itself keeps no third reference to
    // the thread handle.
    EXPECT_EQ(entry.thread.use_count(), 2);
    ASSERT_EQ(::WaitForSingleObject(entry.thread.get(), 10000), WAIT_OBJECT_0);
}

// The event exists and is not set, although no thread was started. An entry like this also stands
// for a failed start in the registry tests.
TEST(Launch, DefaultEntryHasOnlyAnAbortEvent) {
    tandro::worker_entry entry;
    EXPECT_EQ(entry.thread_id, 0u);
    EXPECT_FALSE(entry.thread);
    ASSERT_TRUE(entry.abort_event);
    EXPECT_EQ(::WaitForSingleObject(entry.abort_event.get(), 0), WAIT_TIMEOUT);
}

} // namespace
