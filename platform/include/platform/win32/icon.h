// Icons and cursors (a monochrome AND mask plus a colour XOR image), and DrawState.
#pragma once

#include <platform/win32/types.h>

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// DrawIconEx.
#define DI_MASK 0x0001u
#define DI_IMAGE 0x0002u
#define DI_NORMAL 0x0003u
#define DI_COMPAT 0x0004u
#define DI_DEFAULTSIZE 0x0008u

// DrawState: one image type in the low bits, state flags above.
#define DST_COMPLEX 0x0000u
#define DST_TEXT 0x0001u
#define DST_PREFIXTEXT 0x0002u
#define DST_ICON 0x0003u
#define DST_BITMAP 0x0004u
#define DSS_NORMAL 0x0000u
#define DSS_UNION 0x0010u
#define DSS_DISABLED 0x0020u
#define DSS_MONO 0x0080u
#define DSS_HIDEPREFIX 0x0200u

// Draws a DST_COMPLEX image into `hdc` at (0, 0), cx by cy.
using DRAWSTATEPROC = BOOL(CALLBACK*)(HDC hdc, LPARAM data, WPARAM extra, int cx, int cy);

// Copies both bitmaps. A NULL hbmColor makes a monochrome icon whose mask is twice as high
// (AND half on top, XOR half below).
HICON CreateIconIndirect(PICONINFO info);
// Fills in fresh copies of the bitmaps, which the caller deletes. An icon's hot spot is its
// centre.
BOOL GetIconInfo(HICON icon, PICONINFO info);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
HICON CopyIcon(HICON icon);
// Draws at SM_CXICON x SM_CYICON, stretching an icon of another size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Width or height 0: the icon's own size (SM_CXICON / SM_CYICON with DI_DEFAULTSIZE).
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flicker_free_background, UINT flags);
// DST_TEXT / DST_PREFIXTEXT: data is the text, extra its length (0: up to the NUL).
// DST_ICON / DST_BITMAP: data is the handle. DST_COMPLEX: callback draws the image.
// cx or cy 0: the image's own size.
BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC callback, LPARAM data, WPARAM extra, int x,
                int y, int cx, int cy, UINT flags);
#define DrawState DrawStateA
