// Resources compiled into the program from its resource script: the module handle, finding
// and loading resources, strings, icons, cursors and bitmaps.
#pragma once

#include <platform/win32/types.h>

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_ANICURSOR MAKEINTRESOURCEA(21)
#define RT_ANIICON MAKEINTRESOURCEA(22)
#define RT_HTML MAKEINTRESOURCEA(23)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

#define MAKELANGID(primary, sub) (static_cast<WORD>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary)))
#define PRIMARYLANGID(language) (static_cast<WORD>(language) & 0x3FF)
#define SUBLANGID(language) (static_cast<WORD>(language) >> 10)
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01

#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif
#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126L
#endif
#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#endif
#ifndef ERROR_RESOURCE_LANG_NOT_FOUND
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L
#endif

// The program is the only module. NULL, or the program's own file name (with or without a
// directory or ".exe"), gives its handle, which never changes.
HMODULE GetModuleHandleA(LPCSTR module_name);

// Names and types are MAKEINTRESOURCE ids or strings ("#12" is id 12); strings ignore case.
// FindResourceA prefers the thread's language (English, United States), then neutral, then
// any English, then any.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource_data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Resources stay loaded; returns FALSE, as the platform does.
BOOL FreeResource(HGLOBAL resource_data);

// Copies string `id` as UTF-8, cut to buffer_max - 1 bytes (never inside a character) and
// terminated. Returns the bytes copied, 0 when the string is missing or empty.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int buffer_max);

// The id of the RT_ICON (or RT_CURSOR) image of a group directory that suits the size best:
// nearest in size (larger first on a tie), then deepest in colour up to 32 bits (1 bit with
// LR_MONOCHROME). Size 0 means the system size, 32 x 32. 0 when the directory is malformed.
int LookupIconIdFromDirectory(PBYTE directory, BOOL icon);
int LookupIconIdFromDirectoryEx(PBYTE directory, BOOL icon, int cx_desired, int cy_desired,
                                UINT flags);

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000u
#define LR_MONOCHROME 0x00000001u
#define LR_LOADFROMFILE 0x00000010u
#define LR_DEFAULTSIZE 0x00000040u
#define LR_CREATEDIBSECTION 0x00002000u
#define LR_SHARED 0x00008000u

// The system's icons, for a NULL instance.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_SHIELD MAKEINTRESOURCEA(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// Images from the program's resources. cx = cy = 0 without LR_DEFAULTSIZE loads an icon at
// its own size; other sizes pick the best image and stretch it. LR_SHARED images live as long
// as the process and survive DestroyIcon; others belong to the caller.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// Shared icons and cursors at the system size; a bitmap the caller deletes.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
#define LoadImage LoadImageA
#define LoadIcon LoadIconA
#define LoadCursor LoadCursorA
#define LoadBitmap LoadBitmapA
#define LoadString LoadStringA
#define FindResource FindResourceA
#define FindResourceEx FindResourceExA
#define GetModuleHandle GetModuleHandleA

namespace platform::resources {

// One entry of the table that the resource compiler generates: a type and a name, each a
// string or (string null) an ordinal, a language and the bytes in the platform's format.
struct LinkedResource {
    const char* type_name;
    WORD type_id;
    const char* name;
    WORD name_id;
    WORD language;
    const unsigned char* data;
    DWORD size;
};

// The generated source defines `extern "C" const LinkedTable tandro_linked_resources`.
struct LinkedTable {
    const LinkedResource* entries;
    DWORD count;
};

} // namespace platform::resources
