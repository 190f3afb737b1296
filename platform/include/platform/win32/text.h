// Text output and measuring: TextOut, ExtTextOut, DrawText, text extents and metrics.
// Strings are UTF-8; lengths count bytes, and -1 (where the platform allows it) means
// NUL-terminated.
#pragma once

#include <platform/win32/types.h>

#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_CENTER 0x00000001u
#define DT_RIGHT 0x00000002u
#define DT_VCENTER 0x00000004u
#define DT_BOTTOM 0x00000008u
#define DT_WORDBREAK 0x00000010u
#define DT_SINGLELINE 0x00000020u
#define DT_NOCLIP 0x00000100u
#define DT_CALCRECT 0x00000400u
#define DT_NOPREFIX 0x00000800u
#define DT_END_ELLIPSIS 0x00008000u
#define DT_HIDEPREFIX 0x00100000u

#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

#define TMPF_FIXED_PITCH 0x01  // set for variable-pitch faces, as the platform defines it
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRICA = TEXTMETRICA*;
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRIC = TEXTMETRICA*;

// Draws with the DC's font, text colour and background mode, the cell's top-left at (x, y).
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length);

// As TextOutA, with an optional rectangle to fill with the background colour (ETO_OPAQUE) or
// clip to (ETO_CLIPPED), and optional per-byte advances (`dx`, length entries).
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const INT* dx);

// Returns the height of the text (with DT_VCENTER or DT_BOTTOM on one line: the offset from
// rect->top to the bottom of the text), or 0 on failure.
int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format);

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE size);
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA metrics);

#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define DrawText DrawTextA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextMetrics GetTextMetricsA
