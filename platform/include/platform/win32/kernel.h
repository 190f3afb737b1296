// Kernel calls: handles, events, mutexes, threads, waits, thread-local storage, time, files.
#pragma once

#include <platform/win32/types.h>

// Declares the handle-based calls with which threads are started, signalled, waited for and ended,
// and files are opened and used. Events, mutexes, threads and files share the HANDLE type, so one
// CloseHandle serves them and the wait calls take a handle whatever its kind. A failing call
// leaves its reason for GetLastError on the same thread.
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_IO_COMPLETION 0x000000C0u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
// A wait on several objects answers WAIT_OBJECT_0 plus an index. With 64 handles at most that is 0
// to 63, and the abandoned answers are 0x80 to 0xBF, so neither range reaches WAIT_IO_COMPLETION
// at 0xC0.
#define MAXIMUM_WAIT_OBJECTS 64

// Shares its range with real exit codes: a thread that ends with 259 (0x103) looks as if it were
// still running, so wait on its handle to tell.
#define STILL_ACTIVE 0x00000103u
#define CREATE_SUSPENDED 0x00000004u
#define DUPLICATE_CLOSE_SOURCE 0x00000001u
#define DUPLICATE_SAME_ACCESS 0x00000002u
#define TLS_OUT_OF_INDEXES 0xFFFFFFFFu

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
// Lies outside the priorities above, -15 to 15, so a failure can't be mistaken for one.
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define MAX_PATH 260  // characters of a path, its NUL included

#define ERROR_FILE_EXISTS 80L
#define ERROR_DISK_FULL 112L

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

DWORD GetLastError();
void SetLastError(DWORD code);

BOOL CloseHandle(HANDLE object);
BOOL DuplicateHandle(HANDLE source_process, HANDLE source, HANDLE target_process, LPHANDLE target,
                     DWORD desired_access, BOOL inherit, DWORD options);
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                    LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

// The names without A, as functions so that class members of the same name are left alone.
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                          LPCSTR name) {
    return CreateEventA(attributes, manual_reset, initial_state, name);
}
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCSTR name) {
    return CreateMutexA(attributes, initial_owner, name);
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all,
                             DWORD milliseconds);

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stack_size,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD thread_id);
DWORD ResumeThread(HANDLE thread);
DWORD SuspendThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);
// Calls still queued for the ended thread through post_thread_call run on the thread that calls
// this.
BOOL TerminateThread(HANDLE thread, DWORD exit_code);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
[[noreturn]] void ExitThread(DWORD exit_code);

DWORD TlsAlloc();
BOOL TlsFree(DWORD index);
LPVOID TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, LPVOID value);

// Wraps to 0 after 2^32 ms, about 49.7 days, so subtract as DWORD instead of comparing: from
// 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// Failure is INVALID_HANDLE_VALUE, not the NULL of CreateEventA and CreateMutexA, so a null test
// misses it.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes,
                   DWORD disposition, DWORD flags, HANDLE template_file);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED overlapped);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD read, LPOVERLAPPED overlapped);
BOOL DeleteFileA(LPCSTR path);
inline HANDLE CreateFile(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES attributes,
                        DWORD disposition, DWORD flags, HANDLE template_file) {
    return CreateFileA(path, access, share, attributes, disposition, flags, template_file);
}
inline BOOL DeleteFile(LPCSTR path) { return DeleteFileA(path); }
