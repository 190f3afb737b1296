// Win32 scalar types and handle types with the platform's widths on a 64-bit build.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using USHORT = std::uint16_t;
using UCHAR = std::uint8_t;
using LONG = std::int32_t;
using INT = std::int32_t;
using SHORT = std::int16_t;
using BOOL = std::int32_t;
using BOOLEAN = std::uint8_t;
using CHAR = char;
using WCHAR = wchar_t;
using COLORREF = DWORD;
using ATOM = WORD;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LONG_PTR = std::intptr_t;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPBOOL = BOOL*;
using LPLONG = LONG*;
using LPINT = INT*;
using LPWORD = WORD*;
using PBYTE = BYTE*;
using LPCTSTR = LPCSTR;
using LPTSTR = LPSTR;
using TCHAR = char;

#ifndef TRUE
// BOOL is a 32-bit integer and any non-zero value counts as true, so compare with FALSE and not
// with TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define CALLBACK
#define WINAPI
#define APIENTRY
#define PASCAL

// Each handle kind is its own pointer type, as with the platform's strict handle types, so
// passing a brush where a window is wanted does not compile.
#define TANDRO_DECLARE_HANDLE(name) \
    struct name##__ { int unused; };  \
    using name = name##__*

using HANDLE = void*;
using LPHANDLE = HANDLE*;
// Makes an HWND__ struct and a pointer to it. Such a handle converts to the void* HANDLE without a
// cast, but not back.
TANDRO_DECLARE_HANDLE(HWND);
TANDRO_DECLARE_HANDLE(HINSTANCE);
TANDRO_DECLARE_HANDLE(HDC);
TANDRO_DECLARE_HANDLE(HMENU);
// HCURSOR is an alias of this type, so the compiler accepts an icon where a cursor is wanted and
// the reverse.
TANDRO_DECLARE_HANDLE(HICON);
TANDRO_DECLARE_HANDLE(HBITMAP);
TANDRO_DECLARE_HANDLE(HBRUSH);
TANDRO_DECLARE_HANDLE(HPEN);
TANDRO_DECLARE_HANDLE(HFONT);
TANDRO_DECLARE_HANDLE(HRGN);
TANDRO_DECLARE_HANDLE(HPALETTE);
TANDRO_DECLARE_HANDLE(HRSRC);
TANDRO_DECLARE_HANDLE(HKEY);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HDWP = HANDLE;

// Each half is cut to its width before the two are joined, so stray high bits cannot spill over:
// MAKEWORD(0x134, 0x12) is 0x1234.
#define MAKEWORD(lo, hi) (static_cast<WORD>((static_cast<BYTE>(lo)) | (static_cast<WORD>(static_cast<BYTE>(hi)) << 8)))
#define MAKELONG(lo, hi) (static_cast<LONG>((static_cast<WORD>(lo)) | (static_cast<DWORD>(static_cast<WORD>(hi)) << 16)))
// C-style inner casts, as on the platform: these also take pointers (resource names, lParams).
#define LOWORD(l) (static_cast<WORD>(((DWORD_PTR)(l)) & 0xFFFF))
// The result is unsigned. A negative coordinate packed in an LPARAM must be cast to SHORT: -5 is
// stored as 0xFFFB and would otherwise read as 65531.
#define HIWORD(l) (static_cast<WORD>((((DWORD_PTR)(l)) >> 16) & 0xFFFF))
#define LOBYTE(w) (static_cast<BYTE>(((DWORD_PTR)(w)) & 0xFF))
#define HIBYTE(w) (static_cast<BYTE>((((DWORD_PTR)(w)) >> 8) & 0xFF))
// MAKELONG is signed, so the step through DWORD stops sign extension to 64 bits: MAKEWPARAM(0,
// 0xFFFF) is 0xFFFF0000 with the upper half zero.
#define MAKEWPARAM(lo, hi) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))))
#define MAKELPARAM(lo, hi) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))))
#define MAKELRESULT(lo, hi) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(lo, hi))))
// Stores the id in the pointer value itself: id 101 becomes address 0x65. It must not be read as a
// string, so check IS_INTRESOURCE first.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
// A null pointer passes this test as well, as id 0.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct POINT { LONG x; LONG y; };
using LPPOINT = POINT*;
struct SIZE { LONG cx; LONG cy; };
using LPSIZE = SIZE*;
// The right and bottom edges lie outside the rectangle, so left 10 and right 110 make a width of
// 100.
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
using LPRECT = RECT*;
using LPCRECT = const RECT*;
// 16-bit coordinates, the size in which mouse messages pack them into an LPARAM.
struct POINTS { SHORT x; SHORT y; };

// Error codes the layer reports through GetLastError.
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_NOT_OWNER 288L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_INVALID_CURSOR_HANDLE 1402L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_TIMEOUT 1460L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L

// A computed timeout of -1 turns into this value as a DWORD and waits for ever.
#define INFINITE 0xFFFFFFFFu
// All bits are set, so it is not null and a plain null test does not detect it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))
