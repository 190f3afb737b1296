// Built-in controls: the STATIC class, and the tooltip control of the common controls.
#pragma once

#include <cstddef>

#include <platform/win32/types.h>
#include <platform/win32/messages.h>

// --- STATIC -----------------------------------------------------------------------------------
#define WC_STATICA "Static"

// Kinds (style & SS_TYPEMASK).
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
// The kinds are consecutive numbers, not bits: 3 is also SS_CENTER | SS_RIGHT. Testing style &
// SS_CENTER would therefore match an icon too; mask with SS_TYPEMASK first, then compare for
// equality.
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_USERITEM 0x0000000AL
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
// Five bits, because the kinds run past 0x0F up to SS_ETCHEDFRAME (0x12). The flags start above
// the mask, at 0x40, so combining them with a kind leaves the masked value unchanged.
#define SS_TYPEMASK 0x0000001FL
// Flags.
#define SS_REALSIZECONTROL 0x00000040L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define SS_EDITCONTROL 0x00002000L
#define SS_ENDELLIPSIS 0x00004000L
#define SS_PATHELLIPSIS 0x00008000L
// Both ellipsis bits at once, so this is a third value of a two-bit field. Compare style &
// SS_ELLIPSISMASK for equality; a test for SS_ENDELLIPSIS alone also succeeds here.
#define SS_WORDELLIPSIS 0x0000C000L
#define SS_ELLIPSISMASK 0x0000C000L

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

// Notifications (WM_COMMAND, with SS_NOTIFY).
#define STN_CLICKED 0
// The code travels in the high word of wParam, above the control's id: a double click on control 5
// arrives as 0x00010005, and a single click as plain 5.
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// --- Common controls --------------------------------------------------------------------------
struct INITCOMMONCONTROLSEX {
    // Set by the caller to sizeof(INITCOMMONCONTROLSEX) before the call.
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

// A union of class bits: 0xFF already includes ICC_BAR_CLASSES (4) and ICC_TAB_CLASSES (8), but
// not ICC_STANDARD_CLASSES, which lies above it at 0x4000.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_STANDARD_CLASSES 0x00004000

// Register the common control classes (the tooltip class).
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

// The header of every WM_NOTIFY notification.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// --- Tooltips ---------------------------------------------------------------------------------
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40

#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// A tool's text asked of its window each time it is shown (TTN_GETDISPINFO).
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

struct TOOLINFOA {
    // Tells which layout the caller filled in. With 8-byte pointers and 4-byte LONGs, lpszText
    // sits at offset 48, so the first layout is 56 bytes and the full one 64.
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    // A number chosen by the program, or a window handle when uFlags has TTF_IDISHWND; hence the
    // pointer-sized type.
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    // May hold LPSTR_TEXTCALLBACK, which is the address -1 and not a string, so compare with it
    // before reading any text.
    LPSTR lpszText;
    LPARAM lParam;
};
using LPTOOLINFOA = TOOLINFOA*;
using TOOLINFO = TOOLINFOA;
using LPTOOLINFO = TOOLINFOA*;
using TTTOOLINFOA = TOOLINFOA;
// The first layout, without lParam; still accepted.
#define TTTOOLINFOA_V1_SIZE (offsetof(TOOLINFOA, lpszText) + sizeof(LPSTR))

// Numbers from WM_USER up are private to the receiving class. WM_USER + 1 is also DM_SETDEFID, so
// sending this to a dialog by mistake would change its default button.
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_HITTESTA (WM_USER + 10)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLSA (WM_USER + 14)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_ENUMTOOLS TTM_ENUMTOOLSA
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA

// Notifications (WM_NOTIFY to the tool's window).
#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
// The codes count downwards in unsigned arithmetic and wrap: TTN_FIRST is 0xFFFFFDF8 and this is
// 0xFFFFFDF7. They fit NMHDR::code, which is a UINT.
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA

struct NMTTDISPINFOA {
    // Must stay first: the receiver of WM_NOTIFY reads lParam as an NMHDR, looks at the code, and
    // then casts the same address to this type.
    NMHDR hdr;
    // The handler's answer is read after it returns, so this must not point to a local buffer of
    // the handler.
    LPSTR lpszText;
    // Room for 79 characters and the terminating zero; longer text has to go through lpszText.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using LPNMTTDISPINFOA = NMTTDISPINFOA*;
using NMTTDISPINFO = NMTTDISPINFOA;
using TOOLTIPTEXTA = NMTTDISPINFOA;
using TOOLTIPTEXT = NMTTDISPINFOA;
