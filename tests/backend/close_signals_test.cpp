/*
 * Raises real signals in child processes to check that watch_close_signals turns the first SIGTERM
 * or SIGINT into a call of the given function and leaves the second to kill the process. It also
 * checks that the call returns false when the program has already dealt with both signals. A child
 * reports which step failed through its exit code, as the parent can't see its counters.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "backend/sdl/close_signals.h"

namespace {

using platform::backend::watch_close_signals;

std::atomic<int> asked{0};
void count_request() { asked.fetch_add(1); }

// Polls, since the request need not have been counted by the time raise returns. After five
// seconds it gives up, so a lost request fails the case instead of hanging it.
bool wait_for_requests(int n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (asked.load() < n)
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Each case runs in a fresh process: the handlers are the process's.
class CloseSignalsDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CloseSignalsDeathTest, FirstSignalAsksTheProgramSecondEndsIt) {
    for (int signal : {SIGTERM, SIGINT}) {
        // The child starts with asked at 0, so waiting for 1 proves this signal was counted before
        // the second is raised.
        EXPECT_EXIT(
            {
                if (!watch_close_signals(count_request)) _exit(10);
                raise(signal);
                if (!wait_for_requests(1)) _exit(11);
                raise(signal);
                std::this_thread::sleep_for(std::chrono::seconds(5));
                _exit(12);
            },
            ::testing::KilledBySignal(signal), "");
    }
}

TEST_F(CloseSignalsDeathTest, SignalsTheProgramTookAreLeftAlone) {
    EXPECT_EXIT(
        {
            static std::atomic<int> own{0};
            signal(SIGINT, [](int) { own.fetch_add(1); });
            signal(SIGTERM, SIG_IGN);
            if (watch_close_signals(count_request)) _exit(10);
            raise(SIGINT);
            raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            _exit(own.load() == 1 && asked.load() == 0 ? 0 : 11);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
