// The exit-time shutdown, in child processes with the clock sped up ten times.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <tandro/tandro.hpp>

namespace {

DWORD shutdown_started = 0;
tandro::shared_handle watched;

// Registered before the registry exists, so it runs after the shutdown.
void report_after_shutdown() {
    DWORD code = 0;
    if (watched) ::GetExitCodeThread(watched.get(), &code);
    std::fprintf(stderr, "shutdown took %u ms; worker exit code %08X\n",
                 static_cast<unsigned>(::GetTickCount() - shutdown_started), code);
}

// Registered after the registry, so it runs just before the shutdown.
void note_start() { shutdown_started = ::GetTickCount(); }

// Runs `scenario` and ends the process the normal way, through exit-time destruction.
template <class Scenario>
[[noreturn]] void exit_after(Scenario scenario) {
    std::atexit(report_after_shutdown);
    tandro::lock_registry();
    scenario();
    std::atexit(note_start);
    std::exit(0);
}

tandro::worker_entry launch_sleeper(DWORD ms) {
    tandro::worker_entry entry = tandro::launch([ms] { ::Sleep(ms); });
    tandro::register_worker(entry);
    watched = entry.thread;
    return entry;
}

class Shutdown : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ::setenv("TANDRO_TIME_SCALE", "10", 1);
    }
    void TearDown() override { ::unsetenv("TANDRO_TIME_SCALE"); }
};

TEST_F(Shutdown, WithoutWorkersEndsAtOnce) {
    EXPECT_EXIT(exit_after([] {}), ::testing::ExitedWithCode(0),
                "shutdown took ([0-9]{1,3}|[1-3][0-9]{3}) ms; worker exit code 00000000");
}

TEST_F(Shutdown, EndedWorkersAreLeftAlone) {
    EXPECT_EXIT(exit_after([] {
                    tandro::worker_entry e = launch_sleeper(0);
                    ::WaitForSingleObject(e.thread.get(), INFINITE);
                }),
                ::testing::ExitedWithCode(0), "shutdown took ([0-9]{1,3}|[1-3][0-9]{3}) ms; worker exit code 0D7E0000");
}

TEST_F(Shutdown, WorkerEndingWithinTheGraceIsNotTerminated) {
    EXPECT_EXIT(exit_after([] { launch_sleeper(2000); }), ::testing::ExitedWithCode(0),
                "worker exit code 0D7E0000");
}

TEST_F(Shutdown, WorkerIgnoringItsAbortIsTerminatedAfterTheGrace) {
    EXPECT_EXIT(exit_after([] { launch_sleeper(60000); }), ::testing::ExitedWithCode(0),
                "shutdown took (49[0-9]{2}|[5-9][0-9]{3}|[1-9][0-9]{4}) ms; worker exit code 0D7EFFFF");
}

TEST_F(Shutdown, PollingWorkerDoesNotSeeTheAbortAtExit) {
    // The context slots are released before the shutdown signals, so the poll finds no context.
    // The scenario waits for the first poll: a start slowed past its timeout by a loaded machine
    // would otherwise allocate the slots during exit, after the shutdown.
    EXPECT_EXIT(exit_after([] {
                    static HANDLE polling = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
                    tandro::worker_entry e = tandro::launch([] {
                        for (int i = 0; i < 600 && !tandro::abort_requested(); ++i) {
                            ::SetEvent(polling);
                            ::Sleep(100);
                        }
                    });
                    tandro::register_worker(e);
                    watched = e.thread;
                    ::WaitForSingleObject(polling, INFINITE);
                }),
                ::testing::ExitedWithCode(0), "worker exit code 0D7EFFFF");
}

TEST_F(Shutdown, FailedStartKeepsTheGraceOfTheOthers) {
    EXPECT_EXIT(exit_after([] {
                    tandro::register_worker(tandro::worker_entry());
                    launch_sleeper(2000);
                }),
                ::testing::ExitedWithCode(0), "worker exit code 0D7E0000");
}

TEST_F(Shutdown, ReportsHandedToTheExitingThreadRunBeforeTheProcessEnds) {
    EXPECT_EXIT(exit_after([] {
                    const DWORD me = ::GetCurrentThreadId();
                    tandro::worker_entry e = tandro::launch([] {}, tandro::in_caller_thread([me](unsigned int) {
                        std::fprintf(stderr, "report ran %s\n", ::GetCurrentThreadId() == me ? "here" : "elsewhere");
                    }));
                    tandro::register_worker(e);
                    ::WaitForSingleObject(e.thread.get(), INFINITE);
                }),
                ::testing::ExitedWithCode(0), "report ran here");
}

} // namespace
