/*
 * Starts workers through AfxBeginThread and checks the life of the CWinThread it returns, with and
 * without automatic deletion. Both worker tests share a Probe with probe_main and create the
 * thread suspended, so the object can be examined or changed before it runs. They resume it and
 * wait for its end before reading results.
 */
#include <atomic>

#include <gtest/gtest.h>
#include <platform/afx.h>

#include "kernel_support.h"

using namespace kernel_test;

namespace {

struct Probe {
    std::atomic<bool> ran{false};
    // Outside the range of thread priorities, so an unwritten value cannot pass for a real one.
    std::atomic<int> priority_seen{-100};
};

UINT probe_main(LPVOID p) {
    auto* probe = static_cast<Probe*>(p);
    probe->priority_seen = ::GetThreadPriority(::GetCurrentThread());
    probe->ran = true;
    return 0x0D7E0000u;
}

} // namespace

TEST(AfxBeginThread, SuspendedWorkerStartsOnResumeAndDeletesItself) {
    Probe probe;
    CWinThread* worker = ::AfxBeginThread(&probe_main, &probe, THREAD_PRIORITY_BELOW_NORMAL, 0,
                                          CREATE_SUSPENDED, nullptr);
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(worker->m_bAutoDelete);
    EXPECT_NE(worker->m_nThreadID, 0u);
    // The worker and its handle vanish once it finishes, so waiting needs a separate handle.
    HANDLE own = nullptr;
    const HANDLE original = worker->m_hThread;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), original, ::GetCurrentProcess(), &own, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    EXPECT_EQ(::WaitForSingleObject(own, 30), WAIT_TIMEOUT);
    EXPECT_FALSE(probe.ran);
    // The previous suspend count is returned.
    EXPECT_EQ(worker->ResumeThread(), 1u);
    ASSERT_EQ(::WaitForSingleObject(own, long_wait_ms), WAIT_OBJECT_0);
    EXPECT_TRUE(probe.ran);
    EXPECT_EQ(probe.priority_seen, THREAD_PRIORITY_BELOW_NORMAL);  // set before it ran
    EXPECT_EQ(exit_code_of(own), 0x0D7E0000u);
    // The object closed its own handle when it deleted itself.
    EXPECT_FALSE(::CloseHandle(original));
    ::CloseHandle(own);
}

TEST(AfxBeginThread, KeptObjectOutlivesItsThread) {
    Probe probe;
    CWinThread* worker = ::AfxBeginThread(&probe_main, &probe, THREAD_PRIORITY_NORMAL, 0,
                                          CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    // Must precede ResumeThread, or the object might already be gone.
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(worker->m_hThread, long_wait_ms), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code_of(worker->m_hThread), 0x0D7E0000u);
    delete worker;
}

TEST(AfxBeginThread, NoProcedureIsAFailure) {
    EXPECT_EQ(::AfxBeginThread(nullptr, nullptr), nullptr);
}
