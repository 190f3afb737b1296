/*
 * Checks thread-local slots: what a new index reads, how freeing clears it across threads, which
 * indexes are refused, and what happens when none are left. Output variables start with non-null
 * values, so that a null result proves the slot was really read.
 */
#include <thread>
#include <vector>

#include "kernel_support.h"

using namespace kernel_test;

TEST(Tls, ANewIndexReadsZeroInEveryThread) {
    DWORD index = ::TlsAlloc();
    ASSERT_NE(index, TLS_OUT_OF_INDEXES);
    EXPECT_EQ(::TlsGetValue(index), nullptr);
    ::TlsSetValue(index, &index);
    LPVOID there = &index;
    std::thread([&] { there = ::TlsGetValue(index); }).join();
    EXPECT_EQ(there, nullptr);
    EXPECT_EQ(::TlsGetValue(index), &index);
    ::TlsFree(index);
}

// A thread keeps a value in the slot while another frees it; afterwards the slot reads 0 in
// the first thread too, also when the same index is handed out again.
TEST(Tls, FreeClearsTheSlotInEveryThread) {
    const DWORD index = ::TlsAlloc();
    Handle stored = event(true), freed = event(true);
    int value = 0;
    LPVOID after_free = &value, after_realloc = &value;
    DWORD second = TLS_OUT_OF_INDEXES;
    std::thread t([&] {
        ::TlsSetValue(index, &value);
        ::SetEvent(stored.get());
        ::WaitForSingleObject(freed.get(), long_wait_ms);
        after_free = ::TlsGetValue(index);
    });
    ::WaitForSingleObject(stored.get(), long_wait_ms);
    EXPECT_TRUE(::TlsFree(index));
    // Allocated again before the worker is let go, so the worker reads an index that is in use.
    // Its old value would show up if freeing had cleared only the calling thread's slot.
    second = ::TlsAlloc();
    ::SetEvent(freed.get());
    t.join();
    EXPECT_EQ(second, index);  // the lowest free index is reused
    after_realloc = ::TlsGetValue(second);
    EXPECT_EQ(after_free, nullptr);
    EXPECT_EQ(after_realloc, nullptr);
    ::TlsFree(second);
}

TEST(Tls, GetClearsTheLastErrorOnSuccess) {
    const DWORD index = ::TlsAlloc();
    ::SetLastError(1234);
    ::TlsGetValue(index);
    // A null slot value is legal, so the last error is what tells success from failure. It must
    // therefore be reset on success, here from 1234.
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_SUCCESS});
    ::TlsFree(index);
}

TEST(Tls, BadIndexesAreRejected) {
    const DWORD freed = ::TlsAlloc();
    ::TlsFree(freed);
    // An index that was freed, one far too large, and the constant that TlsAlloc returns on
    // failure.
    for (DWORD bad : {freed, DWORD{5000}, TLS_OUT_OF_INDEXES}) {
        ::SetLastError(0);
        EXPECT_EQ(::TlsGetValue(bad), nullptr);
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
        EXPECT_FALSE(::TlsSetValue(bad, &bad));
        EXPECT_FALSE(::TlsFree(bad));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    }
}

TEST(Tls, ThousandsOfIndexesThenOutOfIndexes) {
    std::vector<DWORD> taken;
    // Takes indexes until the layer refuses. At least 1000 must be available, and the last one
    // handed out must work like the others.
    for (DWORD i; (i = ::TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(i);
    EXPECT_GE(taken.size(), 1000u);
    ::TlsSetValue(taken.back(), &taken);
    EXPECT_EQ(::TlsGetValue(taken.back()), &taken);
    for (DWORD i : taken) EXPECT_TRUE(::TlsFree(i));
    // Allocation works again once the taken indexes are freed, so running out is not permanent.
    EXPECT_NE(::TlsAlloc(), TLS_OUT_OF_INDEXES);
}
